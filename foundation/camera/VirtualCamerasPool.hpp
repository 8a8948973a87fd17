// Spare virtual cameras for focus requests, cloned from a prototype (the
// player's camera) under the prototype's parent. A popped camera follows and
// looks at its target with the prototype's settings, the request's overrides
// taking precedence, one priority step above the prototype.
#pragma once

#include <vector>

#include "foundation/camera/CameraTargetingOverrides.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Cameras {

class VirtualCamerasPool {
public:
    explicit VirtualCamerasPool(Platform::VirtualCamera& prototype) : _prototype(prototype) {}

    // Throws ObjectDisposed once the prototype is gone.
    Platform::VirtualCamera& Pop(Platform::Transform* target, const CameraTargetingOverrides* overrides);
    void Push(Platform::VirtualCamera& camera);

    int InstantiatedCameraCount() const { return _instantiatedCameraCount; }
    std::size_t SpareCount() const { return _pooledVirtualCameras.size(); }

private:
    Platform::VirtualCamera& Take(Platform::VirtualCamera& prototype);

    std::vector<Platform::Handle<Platform::VirtualCamera>> _pooledVirtualCameras;
    int _instantiatedCameraCount = 0;
    Platform::Handle<Platform::VirtualCamera> _prototype;
};

} // namespace Brackwell::Cameras
