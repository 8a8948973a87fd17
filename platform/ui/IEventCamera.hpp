// The camera side of pointer input: turns a screen point into a world ray, so
// pointers can reach world-space canvases and, later, 3D colliders. Camera
// components implement it; pointer events carry the one that saw them.
#pragma once

#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

struct CameraRay {
    Vector3 Origin{0.0f, 0.0f, 0.0f};
    // Need not be normalised.
    Vector3 Direction{0.0f, 0.0f, 1.0f};
};

class IEventCamera {
public:
    virtual ~IEventCamera() = default;
    // screenPoint is in pixels from the bottom-left corner of the screen.
    virtual CameraRay ScreenPointToRay(const Vector2& screenPoint) const = 0;
};

} // namespace Brackwell::Platform
