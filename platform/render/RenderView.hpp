// Where the 3D view is drawn from: a world pose and a perspective lens. The
// camera looks along its local +Z with its local +Y up.
#pragma once

#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

struct RenderView {
    Vector3 Position{0.0f};
    Quaternion Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float VerticalFovDegrees = 60.0f;
    float Near = 0.3f;
    float Far = 1000.0f;
};

} // namespace Brackwell::Platform
