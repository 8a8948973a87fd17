// The blend settings of the focus requests being served, by the virtual
// camera that serves them. As the brain's blend hook it shapes every blend
// towards such a camera; blends towards any other camera keep the default.
#pragma once

#include <vector>

#include "foundation/camera/CameraTargetingOverrides.hpp"
#include "platform/cameras/CameraBlendDefinition.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Cameras {

class BlendOverrideStorage {
public:
    void Register(Platform::VirtualCamera& camera, const CameraTargetingOverrides& overrides);
    void Remove(const Platform::VirtualCamera& camera);
    // The overrides registered for the camera, or null.
    const CameraTargetingOverrides* Find(const Platform::VirtualCamera& camera) const;

    Platform::CameraBlendDefinition GetBlend(const Platform::VirtualCamera* from, const Platform::VirtualCamera& to,
                                             const Platform::CameraBlendDefinition& defaultBlend) const;

private:
    struct Entry {
        Platform::Handle<Platform::VirtualCamera> Camera;
        CameraTargetingOverrides Overrides;
    };
    // Keyed by camera identity; dead cameras are dropped on the next change.
    std::vector<Entry> _overridesByCamera;
};

} // namespace Brackwell::Cameras
