/*
 * Reads the bounce settings within their allowed ranges and, when the component starts, sets a
 * repeating punch-scale loop going on the scale root. Nothing bounces if that root is gone by
 * then.
 */
#include "progression/upgrades/UpgradeNotificationView.hpp"

#include "platform/core/FieldRule.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tween/Tweens.hpp"
#include "world/stacking/EaseField.hpp"

namespace Brackwell::Brinewisp::Upgrades {

DOCKMERE_REGISTER(Component, UpgradeNotificationView, "UpgradeNotificationView");

template <class V>
void UpgradeNotificationView::Fields(V& v) {
    v.Required("ScaleRoot", _scaleRoot)
        .Field("BouncePower", _bouncePower, Platform::FieldRule::AtLeast(0))
        .Field("BounceDuration", _bounceDuration, Platform::FieldRule::Above(0))
        .Field("BounceCountPerLoop", _bounceCountPerLoop, Platform::FieldRule::AtLeast(1))
        .Field("LoopsInterval", _loopsInterval, Platform::FieldRule::AtLeast(0));
    // ReadEaseField needs a field reader, so the ease is read only when the visitor is one; for
    // other visitors the call is dropped at compile time.
    if constexpr (Platform::IsFieldReader<V>) {
        Dockmere::ItemsStacking::ReadEaseField(v, "BounceEase", _bounceEase);
    }
}

DOCKMERE_FIELDS(UpgradeNotificationView);

void UpgradeNotificationView::Start() {
    Platform::GameObject* root = _scaleRoot.Get();
    if (!root) return;
    Platform::Tweens::PunchScaleLoop(*root, Platform::Vector3(_bouncePower), _bounceDuration, _bounceCountPerLoop,
                                     _loopsInterval, _bounceEase);
}

} // namespace Brackwell::Brinewisp::Upgrades
