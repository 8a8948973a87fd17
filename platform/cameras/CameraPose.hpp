// Where a camera is, where it looks and through which lens: the state of one
// virtual camera, and the brain's output that the front end draws with.
#pragma once

#include "platform/cameras/CameraLens.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

struct CameraPose {
    Vector3 Position{0.0f};
    Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    CameraLens Lens;

    float FieldOfView() const { return Lens.FieldOfView; }
    Vector3 Forward() const { return Rotation * Math::Forward; }

    // Position and lens numbers move linearly, rotation along the shorter arc.
    static CameraPose Lerp(const CameraPose& from, const CameraPose& to, float t);
};

} // namespace Brackwell::Platform
