// One collider a ray cast met.
#pragma once

#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

class Collider;

struct RaycastHit {
    Handle<Collider> HitCollider;
    float Distance = 0;
    Vector3 Point{0.0f};
    Vector3 Normal{0.0f};
};

} // namespace Brackwell::Platform
