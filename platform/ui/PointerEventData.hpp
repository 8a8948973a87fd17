// What a pointer event tells its handler: where the pointer is on screen
// (pixels from the bottom-left corner), which pointer it is, and the camera
// through which the hit element was seen (null for screen-covering canvases).
#pragma once

#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

class IEventCamera;

struct PointerEventData {
    // The primary pointer: the mouse, or the first touch.
    static constexpr int PrimaryPointerId = 0;

    Vector2 Position{0.0f, 0.0f};
    int PointerId = PrimaryPointerId;
    // Valid for the duration of the handler call only.
    const IEventCamera* EventCamera = nullptr;
};

} // namespace Brackwell::Platform
