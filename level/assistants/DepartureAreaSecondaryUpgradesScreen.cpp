#include "level/assistants/DepartureAreaSecondaryUpgradesScreen.hpp"

#include "platform/animation/AnimationEventRegistry.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, DepartureAreaSecondaryUpgradesScreen, "DepartureAreaSecondaryUpgradesScreen");

// Prints the number as given; callers holding a level that counts from 0 add 1 first.
std::string DepartureAreaSecondaryUpgradeLabelFormats::Absolute(int level) const {
    return Platform::CompositeFormat::Format(AbsoluteValueFormat, level);
}

// The count is the format's first argument and the largest its second, so content must place them
// in that order.
std::string DepartureAreaSecondaryUpgradeLabelFormats::FromTo(int count, int largest) const {
    return Platform::CompositeFormat::Format(FromToValueFormat, count, largest);
}

template <class V>
void DepartureAreaSecondaryUpgradeLabelFormats::Fields(V& v) {
    v.Field("AbsoluteValueFormat", AbsoluteValueFormat).Field("FromToValueFormat", FromToValueFormat);
}

DOCKMERE_FIELDS(DepartureAreaSecondaryUpgradeLabelFormats);

void DepartureAreaSecondaryUpgradesScreen::NumberUpgradeEntry::SetLevelLabelText(const std::string& text) const {
    if (auto* label = LevelLabel.Get()) label->SetText(text);
}

template <class V>
void DepartureAreaSecondaryUpgradesScreen::NumberUpgradeEntry::Fields(V& v) {
    // An entry is useless without its kind and button, so these must be present; the other two
    // parts are optional.
    v.Required("UpgradeKind", UpgradeKind)
        .Required("Button", Button)
        .Field("MaxStateView", MaxStateView)
        .Field("LevelLabel", LevelLabel);
}

DOCKMERE_FIELDS(DepartureAreaSecondaryUpgradesScreen::NumberUpgradeEntry);

Platform::Observable<Platform::Unit> DepartureAreaSecondaryUpgradesScreen::OnHideButtonClickAsObservable() const {
    if (auto* button = _hideButton.Get()) return button->OnClickAsObservable();
    // A stream that never emits lets callers subscribe as usual; without the button, no hide click
    // arrives.
    return Platform::Never<Platform::Unit>();
}

Platform::Task<> DepartureAreaSecondaryUpgradesScreen::HideAsync(Platform::CancellationToken ct) {
    // Hands back the animation's own task, so awaiting the hide means awaiting the animation, and
    // cancelling the token reaches it directly.
    if (auto* hide = _hideAnimation.Get()) return hide->RunAsync(std::move(ct));
    return Done();
}

// HideAsync uses plain return and so can't be a coroutine itself; this empty one supplies a task
// that finishes without waiting for anything.
Platform::Task<> DepartureAreaSecondaryUpgradesScreen::Done() { co_return; }

template <class V>
void DepartureAreaSecondaryUpgradesScreen::Fields(V& v) {
    v.Field("HideAnimation", _hideAnimation)
        .Field("HideButton", _hideButton)
        .Field("MoneyCounter", _moneyCounter)
        .Field("LabelFormats", _labelFormats)
        .Field("NumberUpgradeEntries", _entries);
}

DOCKMERE_FIELDS(DepartureAreaSecondaryUpgradesScreen);

} // namespace Brackwell::Dockmere::Level
