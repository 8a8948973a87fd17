/*
 * Runs a push as one sequence of two parallel tweens: a raised move to the slot's origin and a
 * spin to the slot's own rotation. Both targets are local to the slot the item hangs under, so
 * they follow it, while the start is a world pose. The item object is the sequence's target, which
 * is how a later kill finds it.
 */
#include "world/stacking/ItemStackFlyPushAnimation.hpp"

#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tween/Sequence.hpp"
#include "platform/tween/Tweens.hpp"
#include "world/stacking/EaseField.hpp"
#include "world/stacking/LocalMoveFromStaticWorldPoint.hpp"
#include "world/stacking/LocalRotateFromStaticWorldRotation.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

DOCKMERE_REGISTER(Component, ItemStackFlyPushAnimation, "ItemStackFlyPushAnimation");

void ItemStackFlyPushAnimation::RunPushAnimation(Platform::GameObject& item, const Platform::Vector3& fromPosition,
                                                 const Platform::Quaternion& fromRotation) {
    Platform::Transform& transform = item.GetTransform();
    // The stack has already set its own start pose, but the anchor animation passes a different
    // one, so the pose is set again here.
    transform.SetPosition(fromPosition);
    transform.SetRotation(fromRotation);

    LocalMoveFromStaticWorldPointOptions options;
    options.FromWorldPoint = fromPosition;
    options.RaiseHeight = _raiseHeight;
    options.RaiseEase = _yRaiseEase;
    options.FallEase = _yFallEase;
    options.Axes = AxisConstraint::All;
    auto move = LocalMoveFromStaticWorldPoint::Create(transform, Platform::Vector3(0.0f), options, _insertDuration);
    move->SetEase(_xzEase);
    auto spin = LocalRotateFromStaticWorldRotation::Create(transform, Platform::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                                           fromRotation, _insertionSpinCount, _insertDuration);
    spin->SetEase(_spinEase);

    auto sequence = Platform::Tweens::MakeSequence();
    // Join starts the spin together with the move, so the whole takes one _insertDuration (0.2
    // seconds by default, not 0.4), as PushDuration reports.
    sequence->Append(move).Join(spin);
    sequence->SetTarget(&item).SetLink(item);
}

// A pop calls this before it reads the item's pose and returns the item to its pool, so the flight
// does not go on moving a pooled item.
void ItemStackFlyPushAnimation::KillPushAnimation(Platform::GameObject& item) { Platform::Tweens::Kill(&item); }

template <class V>
void ItemStackFlyPushAnimation::Fields(V& v) {
    v.Field("RaiseHeight", _raiseHeight)
        .Field("InsertDuration", _insertDuration, Platform::FieldRule::AtLeast(0))
        .Field("InsertionSpinCount", _insertionSpinCount, Platform::FieldRule::AtLeast(0));
    // Eases are plain values read by name; copies carry them as they are.
    if constexpr (Platform::IsFieldReader<V>) {
        ReadEaseField(v, "YRaiseEase", _yRaiseEase);
        ReadEaseField(v, "YFallEase", _yFallEase);
        ReadEaseField(v, "XzEase", _xzEase);
        ReadEaseField(v, "SpinEase", _spinEase);
    }
}

DOCKMERE_FIELDS(ItemStackFlyPushAnimation);

} // namespace Brackwell::Dockmere::ItemsStacking
