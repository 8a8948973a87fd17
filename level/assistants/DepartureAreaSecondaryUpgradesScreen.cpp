#include "level/assistants/DepartureAreaSecondaryUpgradesScreen.hpp"

#include "platform/animation/AnimationEventRegistry.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, DepartureAreaSecondaryUpgradesScreen, "DepartureAreaSecondaryUpgradesScreen");

std::string DepartureAreaSecondaryUpgradeLabelFormats::Absolute(int level) const {
    return Platform::CompositeFormat::Format(AbsoluteValueFormat, level);
}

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
    v.Required("UpgradeKind", UpgradeKind)
        .Required("Button", Button)
        .Field("MaxStateView", MaxStateView)
        .Field("LevelLabel", LevelLabel);
}

DOCKMERE_FIELDS(DepartureAreaSecondaryUpgradesScreen::NumberUpgradeEntry);

DepartureAreaSecondaryUpgradesScreen::DepartureAreaSecondaryUpgradesScreen(const DepartureAreaSecondaryUpgradesScreen& other)
    : Platform::ComponentBase<DepartureAreaSecondaryUpgradesScreen>(other),
      Platform::IAnimationEventReceiver(other),
      _animator(other._animator),
      _hideButton(other._hideButton),
      _moneyCounter(other._moneyCounter),
      _labelFormats(other._labelFormats),
      _entries(other._entries) {}

Platform::Observable<Platform::Unit> DepartureAreaSecondaryUpgradesScreen::OnHideButtonClickAsObservable() const {
    if (auto* button = _hideButton.Get()) return button->OnClickAsObservable();
    return Platform::Never<Platform::Unit>();
}

Platform::Task<> DepartureAreaSecondaryUpgradesScreen::HideAsync(Platform::CancellationToken ct) {
    if (auto* animator = _animator.Get()) {
        animator->SetTrigger(HideTrigger);
    } else {
        _hidden.TrySetResult();
    }
    return Wait(_hidden, std::move(ct));
}

Platform::Task<> DepartureAreaSecondaryUpgradesScreen::Wait(Platform::CompletionSource<> hidden, Platform::CancellationToken ct) {
    co_await hidden.Wait(std::move(ct));
}

void DepartureAreaSecondaryUpgradesScreen::Animator_Internal_OnHidden() { _hidden.TrySetResult(); }

void DepartureAreaSecondaryUpgradesScreen::RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) {
    registry.On("Animator_Internal_OnHidden", [this] { Animator_Internal_OnHidden(); });
}

void DepartureAreaSecondaryUpgradesScreen::OnDestroy() { _hidden.TrySetCanceled(); }

template <class V>
void DepartureAreaSecondaryUpgradesScreen::Fields(V& v) {
    v.Field("Animator", _animator)
        .Field("HideButton", _hideButton)
        .Field("MoneyCounter", _moneyCounter)
        .Field("LabelFormats", _labelFormats)
        .Field("NumberUpgradeEntries", _entries);
}

DOCKMERE_FIELDS(DepartureAreaSecondaryUpgradesScreen);

} // namespace Brackwell::Dockmere::Level
