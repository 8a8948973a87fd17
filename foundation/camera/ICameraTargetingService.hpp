// The camera-focus queue: requests to show a target are served one at a time,
// in arrival order. The returned handle finishes its request when it is
// destroyed, so a caller that is cancelled or disposed never holds up the
// requests behind it.
#pragma once

#include <memory>

#include "foundation/camera/CameraTargetingOverrides.hpp"
#include "foundation/camera/ICameraTargetingHandle.hpp"
#include "platform/core/Transform.hpp"

namespace Brackwell::Cameras {

class ICameraTargetingService {
public:
    virtual ~ICameraTargetingService() = default;

    // transform is the target to follow and look at.
    [[nodiscard]] virtual std::unique_ptr<ICameraTargetingHandle> Enqueue(Platform::Transform& transform) = 0;
    [[nodiscard]] virtual std::unique_ptr<ICameraTargetingHandle> Enqueue(Platform::Transform& transform,
                                                                         const CameraTargetingOverrides& overrides) = 0;
};

} // namespace Brackwell::Cameras
