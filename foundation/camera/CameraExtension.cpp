/*
 * Projects world points from a view's position, rotation and vertical field of view. The
 * visibility test and the canvas mapping both build on that viewport projection, and both use its
 * signed depth to reject points behind the camera.
 */
#include "foundation/camera/CameraExtension.hpp"

#include <cmath>

#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Brackwell::Cameras::CameraExtension {

using namespace Brackwell::Platform;

Vector3 WorldToViewportPoint(const RenderView& camera, float aspect, const Vector3& point) {
    const Vector3 local = glm::inverse(camera.Rotation) * (point - camera.Position);
    // Half the view's height at depth 1: a 90 degree field of view gives tan(45 degrees) = 1.
    const float halfHeight = std::tan(glm::radians(camera.VerticalFovDegrees) * 0.5f);
    const float depth = local.z;
    // Divided by the absolute depth, so a point behind keeps its side and only z tells it apart.
    const float scale = std::fabs(depth) > 1e-6f ? std::fabs(depth) : 1e-6f;
    // With that 1, aspect 2 and a local point (5, 0, 10), x = 5 / (10 * 1 * 2) = 0.25, which maps
    // to 0.625 in the viewport.
    const float x = local.x / (scale * halfHeight * aspect);
    const float y = local.y / (scale * halfHeight);
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, depth};
}

bool IsWorldPointVisible(const RenderView& camera, float aspect, const Vector3& point) {
    const Vector3 viewport = WorldToViewportPoint(camera, aspect, point);
    // The depth test is needed because a point straight behind the camera also lands at (0.5,
    // 0.5).
    return viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f && viewport.z > 0.0f;
}

std::optional<Vector2> WorldToUiSpace(const RenderView& worldCamera, const RectTransform& canvas, const Vector3& position) {
    const Canvas* root = canvas.RootCanvas();
    if (!root) return std::nullopt;
    const Vector2 screen = root->ScreenSize();
    const Vector3 viewport = WorldToViewportPoint(worldCamera, screen.x / screen.y, position);
    if (!(viewport.z > 0.0f)) return std::nullopt;
    return RectTransform::ScreenToLocal(canvas, {viewport.x * screen.x, viewport.y * screen.y}, root->WorldCamera());
}

} // namespace Brackwell::Cameras::CameraExtension
