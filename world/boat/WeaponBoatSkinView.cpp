/*
 * Registers the skin component and turns its three handles into references. Each accessor looks
 * its handle up anew on every call, so a part that is gone raises an error naming the skin's
 * object.
 */
#include "world/boat/WeaponBoatSkinView.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Boat {

DOCKMERE_REGISTER(Component, WeaponBoatSkinView, "WeaponBoatSkinView");

// The reference does not keep the seat object alive, so fetch it again rather than store it.
Platform::Transform& WeaponBoatSkinView::PlayerPosition() const {
    auto* seat = _playerPosition.Get();
    if (!seat) throw Platform::InvalidOperation("The boat skin " + GetGameObject().Name() + " has no player position");
    return seat->GetTransform();
}

ItemsStacking::ProductsStack& WeaponBoatSkinView::ProductStack() const {
    auto* stack = _productStack.Get();
    if (!stack) throw Platform::InvalidOperation("The boat skin " + GetGameObject().Name() + " has no fish stack");
    return *stack;
}

Fishing::FishTrigger& WeaponBoatSkinView::FishTrigger() const {
    auto* zone = _fishTrigger.Get();
    if (!zone) throw Platform::InvalidOperation("The boat skin " + GetGameObject().Name() + " has no catch zone");
    return *zone;
}

} // namespace Brackwell::Dockmere::Boat
