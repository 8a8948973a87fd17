// Pointer hits on 3D colliders, for the event system once no UI element is
// under the pointer: the game camera (GameCamera::Main) turns the screen point
// into a ray, cast against every enabled collider up to the camera's far
// plane, triggers included. The nearest collider whose object (or an object
// above it) has an enabled pointer handler is hit. A solid collider in front
// of it blocks the tap; triggers without a handler (zones the player walks
// into) are passed through, so a zone round a tappable thing does not hide it.
#pragma once

#include <optional>

#include "platform/ui/IPointerRaycaster.hpp"

namespace Brackwell::Platform {

class Engine;

class PhysicsPointerRaycaster final : public IPointerRaycaster {
public:
    // The engine must outlive the raycaster.
    explicit PhysicsPointerRaycaster(Engine& engine) : _engine(&engine) {}

    // None without a game camera or a physics world.
    std::optional<PointerHit> Raycast(const Vector2& screenPoint) override;
    // The game camera, or null.
    IEventCamera* Camera() override;

private:
    Engine* _engine;
};

} // namespace Brackwell::Platform
