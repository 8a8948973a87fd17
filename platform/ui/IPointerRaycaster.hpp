// What the event system asks when no UI element is under the pointer: an
// object in the 3D world (through the game camera's colliders), or none.
// Its camera also sees the world-space canvases that name no camera.
#pragma once

#include <optional>

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

class IEventCamera;

struct PointerHit {
    Handle<GameObject> Target;
    // The camera that saw the target; null for screen-covering canvases.
    Handle<IEventCamera> Camera;
};

class IPointerRaycaster {
public:
    virtual ~IPointerRaycaster() = default;
    virtual std::optional<PointerHit> Raycast(const Vector2& screenPoint) = 0;
    // The camera the world is seen through, or null: world-space canvases
    // without a camera of their own are hit through it too.
    virtual IEventCamera* Camera() { return nullptr; }
};

} // namespace Brackwell::Platform
