// Where a steering press started: its screen point and the camera of the
// pointer event, which later conversions into the dragging plane reuse.
#pragma once

#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/ui/IEventCamera.hpp"

namespace Brackwell::Dockmere::Input {

struct TouchMotionInputPointerDownData {
    Platform::Vector2 PressPosition{0.0f, 0.0f};
    // Empty for screen-covering canvases.
    Platform::Handle<const Platform::IEventCamera> EventCamera;
};

} // namespace Brackwell::Dockmere::Input
