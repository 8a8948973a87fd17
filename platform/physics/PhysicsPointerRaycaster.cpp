/*
 * Finds the object that a pointer at a screen point should reach. The camera makes a ray,
 * PhysicsWorld returns the hits from nearest to farthest, and the walk ends at the first collider
 * that either takes the pointer or is solid. Handlers are looked for on the collider's object and
 * then up through its parents.
 */
#include "platform/physics/PhysicsPointerRaycaster.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/GameCamera.hpp"
#include "platform/ui/IPointerClickHandler.hpp"
#include "platform/ui/IPointerDownHandler.hpp"
#include "platform/ui/IPointerEnterHandler.hpp"
#include "platform/ui/IPointerExitHandler.hpp"
#include "platform/ui/IPointerUpHandler.hpp"

namespace Brackwell::Platform {

namespace {

// One of the five interfaces is enough, so an object that only handles enter or exit still
// receives the hit.
bool IsPointerHandler(Component& component) {
    return ComponentCast<IPointerClickHandler>(&component) || ComponentCast<IPointerDownHandler>(&component) ||
           ComponentCast<IPointerUpHandler>(&component) || ComponentCast<IPointerEnterHandler>(&component) ||
           ComponentCast<IPointerExitHandler>(&component);
}

// Whether the event system would find a handler for some pointer event on
// the object or above it.
bool TakesPointer(GameObject& object) {
    for (GameObject* o = &object; o; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& component = o->ComponentAt(i);
            // A disabled handler does not count, and the search goes on to the next component or
            // parent.
            if (component.IsActiveAndEnabled() && IsPointerHandler(component)) return true;
        }
    }
    return false;
}

} // namespace

IEventCamera* PhysicsPointerRaycaster::Camera() { return GameCamera::Main(*_engine); }

std::optional<PointerHit> PhysicsPointerRaycaster::Raycast(const Vector2& screenPoint) {
    GameCamera* camera = GameCamera::Main(*_engine);
    if (!camera || !_engine->HasSystem(FrameSystemSlot::Physics)) return std::nullopt;
    const CameraRay ray = camera->ScreenPointToRay(screenPoint);
    // The ray starts on the near plane; what lies beyond the far plane is not drawn.
    const float reach = std::max(camera->Far() - camera->Near(), 0.0f) / std::max(glm::length(ray.Direction), 1e-6f);
    // Triggers are asked for because a tappable object may have only a trigger collider; the loop
    // below sorts out the rest.
    const auto hits = _engine->System<PhysicsWorld>().Raycast(ray.Origin, ray.Direction, reach, true);
    for (const RaycastHit& hit : hits) {
        Collider* collider = hit.HitCollider.Get();
        if (!collider) continue;
        GameObject& object = collider->GetGameObject();
        // This check comes before the solid test, so a solid collider with a handler is hit
        // instead of blocking. The hit names the collider's own object, even when the handler sits
        // on a parent.
        if (TakesPointer(object)) return PointerHit{Handle<GameObject>(object), Handle<IEventCamera>(camera)};
        if (!collider->IsTrigger()) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace Brackwell::Platform
