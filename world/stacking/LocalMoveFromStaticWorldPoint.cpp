/*
 * Builds a custom tween whose update callback works out the whole local position from the elapsed
 * time, keeping no state between updates. Sideways motion takes the tween's own ease over the full
 * duration, while height runs two easings of its own, split at RaiseT. The callback holds a
 * handle, so an update after the object is destroyed does nothing.
 */
#include "world/stacking/LocalMoveFromStaticWorldPoint.hpp"

#include <algorithm>
#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/tween/Easing.hpp"
#include "platform/tween/Tweens.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

using Platform::Vector3;

std::shared_ptr<Platform::Tweener> LocalMoveFromStaticWorldPoint::Create(
    Platform::Transform& transform, const Vector3& endValue, const LocalMoveFromStaticWorldPointOptions& options,
    float duration) {
    // The negated test rejects NaN as well. Both bounds are strict so that neither the rise nor
    // the fall gets a zero length in its easing call.
    if (!(options.RaiseT > 0.0f && options.RaiseT < 1.0f)) {
        throw Platform::ArgumentOutOfRange("RaiseT", std::to_string(options.RaiseT),
                                           "The rising part of an arc must be a fraction strictly between 0 and 1");
    }
    Platform::Handle<Platform::GameObject> owner(transform.GetGameObject());
    auto apply = [owner, endValue, options, duration](Platform::Tweener& tween, float position) {
        Platform::GameObject* object = owner.Get();
        if (!object) return;
        Platform::Transform& t = object->GetTransform();
        const Platform::Transform* parent = t.Parent();
        const Vector3 from = parent ? parent->InverseTransformPoint(options.FromWorldPoint) : options.FromWorldPoint;
        const float a = tween.EasedAt(position);
        const float x = from.x + (endValue.x - from.x) * a;
        const float z = from.z + (endValue.z - from.z) * a;
        // A zero duration counts as finished, which avoids the division and selects the fall
        // branch.
        const float u = duration > 0 ? position / duration : 1.0f;
        // Going from y 1 to y 3 with RaiseHeight 2, the peak is 5; with RaiseT 0.5 the item climbs
        // from 1 to 5 in the first half and drops to 3 in the second.
        const float peak = std::max(from.y, endValue.y) + options.RaiseHeight;
        float y;
        if (u < options.RaiseT) {
            const float k = Platform::Easing::Evaluate(options.RaiseEase, u, options.RaiseT,
                                                       tween.OvershootOrAmplitude(), tween.Period());
            y = from.y + (peak - from.y) * k;
        } else {
            const float k = Platform::Easing::Evaluate(options.FallEase, u - options.RaiseT, 1.0f - options.RaiseT,
                                                       tween.OvershootOrAmplitude(), tween.Period());
            y = peak + (endValue.y - peak) * k;
        }
        t.SetLocalPosition(Vector3Extension::Modify(t.LocalPosition(), Vector3(x, y, z), options.Axes));
    };
    return Platform::Tweens::Custom(
        duration, [](Platform::Tweener&) {}, std::move(apply), [owner] { return owner.IsAlive(); }, &transform);
}

} // namespace Brackwell::Dockmere::ItemsStacking
