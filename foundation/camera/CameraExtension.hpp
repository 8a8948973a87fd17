// Camera helpers over the game camera's view: where a world point lands in
// the viewport, whether it is on screen, and where it lands on a canvas (to
// place a marker over something in the world).
#pragma once

#include <optional>

#include "platform/core/Math.hpp"
#include "platform/render/RenderView.hpp"

namespace Brackwell::Platform {
class RectTransform;
}

namespace Brackwell::Cameras::CameraExtension {

// x and y from 0 to 1 across the view from its bottom-left corner, z the
// distance in front of the camera along its forward axis (negative behind).
// aspect is the view's width over its height.
Platform::Vector3 WorldToViewportPoint(const Platform::RenderView& camera, float aspect, const Platform::Vector3& point);

// In the view (x and y within 0..1, edges included) and in front of the camera.
bool IsWorldPointVisible(const Platform::RenderView& camera, float aspect, const Platform::Vector3& point);

// The point's screen position (the canvas's screen size gives the aspect) as
// a point in the canvas rect's local space, met with the canvas plane through
// the canvas's own camera when it has one. None for a point behind the
// camera, which has no screen position, or a canvas the point cannot reach.
std::optional<Platform::Vector2> WorldToUiSpace(const Platform::RenderView& worldCamera,
                                                const Platform::RectTransform& canvas,
                                                const Platform::Vector3& position);

} // namespace Brackwell::Cameras::CameraExtension
