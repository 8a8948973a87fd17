// What the event system asks when no UI element is under the pointer: an
// object in the 3D world (through the game camera's colliders), or none.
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
};

} // namespace Brackwell::Platform
