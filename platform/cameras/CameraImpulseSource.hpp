// A source of camera shakes. Generating an impulse records it (with its
// velocity and the game time); the brain does not move the camera for it yet.
#pragma once

#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

struct CameraImpulse {
    Vector3 Velocity{0.0f};
    double GameTime = 0;
};

class CameraImpulseSource : public ComponentBase<CameraImpulseSource> {
public:
    const Vector3& DefaultVelocity() const { return _defaultVelocity; }
    void SetDefaultVelocity(const Vector3& velocity) { _defaultVelocity = velocity; }

    void GenerateImpulse();
    void GenerateImpulse(const Vector3& velocity);

    const std::vector<CameraImpulse>& Impulses() const { return _impulses; }

private:
    Vector3 _defaultVelocity{0.0f, -1.0f, 0.0f};
    std::vector<CameraImpulse> _impulses;
};

} // namespace Brackwell::Platform
