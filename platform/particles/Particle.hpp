// One live particle, in the simulation space of its system.
#pragma once

#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

struct Particle {
    Vector3 Position{0.0f};
    Vector3 Velocity{0.0f};
    float RemainingLifetime = 0;
    float StartLifetime = 0;
    // Euler angles in degrees.
    Vector3 Rotation3D{0.0f};

    // 0 when born, 1 when its life is spent. A particle born with no
    // lifetime counts as spent rather than dividing by zero.
    float NormalizedAge() const {
        if (!(StartLifetime > 0)) return 1.0f;
        return Math::Clamp01(1.0f - RemainingLifetime / StartLifetime);
    }
};

} // namespace Brackwell::Platform
