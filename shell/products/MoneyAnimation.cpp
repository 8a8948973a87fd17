/*
 * Sends an item from the player to the item's own parent along a Bezier curve. The parent check
 * and the tween's creation, either of which can refuse the flight, come before the item is moved.
 * The returned tween carries the callbacks that destroy the item, so a caller needs no cleanup of
 * its own.
 */
#include "shell/products/MoneyAnimation.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "shell/products/BezierTween.hpp"

namespace Brackwell::Dockmere::Products {

DOCKMERE_REGISTER(Component, MoneyAnimation, "MoneyAnimation");

std::shared_ptr<Platform::Tweener> MoneyAnimation::StartConsumableFlight(Platform::Transform& player, float duration) {
    Platform::Transform& item = GetTransform();
    Platform::Transform* anchor = item.Parent();
    if (!anchor) {
        throw Platform::InvalidOperation("The money item " + GetGameObject().Name() +
                                         " has no parent to fly to");
    }
    const Platform::Vector3 start = player.Position();
    // Taken through the player's transform so that the curve leaves along the player's facing: for
    // an unrotated, unscaled player at (2, 0, 0) the handle is (2, 0, 15).
    const Platform::Vector3 startHandle = player.TransformPoint({0.0f, 0.0f, StartHandleAhead});
    // Checked before the item moves, so a refused flight leaves it where it was.
    auto tween = BezierTween::Create(item, *anchor, start, startHandle, {0.0f, FinishHandleHeight, 0.0f}, duration);

    item.SetPosition(start);
    item.SetRotation(player.Rotation());
    item.SetLocalScale(Platform::Vector3(1.0f));

    // The callback holds a handle because it can run when the object is already gone; Get then
    // yields null and nothing is destroyed.
    auto destroyItem = [object = Platform::Handle<Platform::GameObject>(GetGameObject())] {
        if (Platform::GameObject* o = object.Get()) Platform::Destroy(*o);
    };
    tween->OnComplete(destroyItem).OnKill(destroyItem);
    return tween;
}

} // namespace Brackwell::Dockmere::Products
