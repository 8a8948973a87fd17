/*
 * Two roots keep visibility and motion apart: SetActive only switches the activation root, while
 * Start hands the scale root to a looping punch tween. A root that is gone makes either call do
 * nothing.
 */
#include "level/assistants/DepartureAreaUpgradeNotificationView.hpp"

#include "platform/core/FieldRule.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tween/Tweens.hpp"
#include "world/stacking/EaseField.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, DepartureAreaUpgradeNotificationView, "DepartureAreaUpgradeNotificationView");

template <class V>
void DepartureAreaUpgradeNotificationView::Fields(V& v) {
    v.Required("ActivationRoot", _activationRoot)
        .Required("ScaleRoot", _scaleRoot)
        .Field("BouncePower", _bouncePower, Platform::FieldRule::AtLeast(0))
        .Field("BounceDuration", _bounceDuration, Platform::FieldRule::Above(0))
        .Field("BounceCountPerLoop", _bounceCountPerLoop, Platform::FieldRule::AtLeast(1))
        .Field("LoopsInterval", _loopsInterval, Platform::FieldRule::AtLeast(0));
    // The ease goes through a helper that works on a field reader, so other visitors never see
    // "BounceEase".
    if constexpr (Platform::IsFieldReader<V>) {
        ItemsStacking::ReadEaseField(v, "BounceEase", _bounceEase);
    }
}

DOCKMERE_FIELDS(DepartureAreaUpgradeNotificationView);

void DepartureAreaUpgradeNotificationView::SetActive(bool isActive) {
    if (Platform::GameObject* root = _activationRoot.Get()) root->SetActive(isActive);
}

// Asks for the state in the hierarchy, so it is false under an inactive parent even after
// SetActive(true).
bool DepartureAreaUpgradeNotificationView::IsShown() const {
    const Platform::GameObject* root = _activationRoot.Get();
    return root && root->ActiveInHierarchy();
}

void DepartureAreaUpgradeNotificationView::Start() {
    Platform::GameObject* root = _scaleRoot.Get();
    if (!root) return;
    // The settings are passed by value here, so changing the fields after Start does not alter the
    // running loop.
    Platform::Tweens::PunchScaleLoop(*root, Platform::Vector3(_bouncePower), _bounceDuration, _bounceCountPerLoop,
                                     _loopsInterval, _bounceEase);
}

} // namespace Brackwell::Dockmere::Level
