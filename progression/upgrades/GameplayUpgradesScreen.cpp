/*
 * Lets callers await the close button and the end of the hide clip. HideAsync starts the clip and
 * waits on one completion source, which the clip's end event completes and OnDestroy cancels, so
 * the wait ends with whichever comes first. The source is never reset, so one screen object serves
 * one hide.
 */
#include "progression/upgrades/GameplayUpgradesScreen.hpp"

#include "platform/animation/AnimationEventRegistry.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Progression {

DOCKMERE_REGISTER(Component, GameplayUpgradesScreen, "GameplayUpgradesScreen");

template <class V>
void GameplayUpgradesScreen::Entry::Fields(V& v) {
    v.Required("UpgradeKind", UpgradeKind).Required("UpgradeButton", UpgradeButton).Field("MaxStateView", MaxStateView);
}

DOCKMERE_FIELDS(GameplayUpgradesScreen::Entry);

// Leaves _hidden out, so it starts fresh and one screen's hide cannot end another's wait. A new
// field has to be added to this list by hand, or copies lose it.
GameplayUpgradesScreen::GameplayUpgradesScreen(const GameplayUpgradesScreen& other)
    : Platform::ComponentBase<GameplayUpgradesScreen>(other),
      Platform::IAnimationEventReceiver(other),
      _animator(other._animator),
      _closeButton(other._closeButton),
      _moneyCounter(other._moneyCounter),
      _entries(other._entries) {}

Platform::Observable<Platform::Unit> GameplayUpgradesScreen::OnCloseButtonClickAsObservable() const {
    if (auto* button = _closeButton.Get()) return button->OnClickAsObservable();
    return Platform::Never<Platform::Unit>();
}

Platform::Task<> GameplayUpgradesScreen::HideAsync(Platform::CancellationToken ct) {
    if (auto* animator = _animator.Get()) {
        animator->SetTrigger(HideTrigger);
    } else {
        // With no animator no end event will arrive, so the source is completed before the wait
        // begins.
        _hidden.TrySetResult();
    }
    return Wait(_hidden, std::move(ct));
}

// Static, with the source taken by value: the coroutine keeps its own copy and touches no screen
// member, even if the screen is destroyed while it waits.
Platform::Task<> GameplayUpgradesScreen::Wait(Platform::CompletionSource<> hidden, Platform::CancellationToken ct) {
    co_await hidden.Wait(std::move(ct));
}

void GameplayUpgradesScreen::Animator_Internal_OnHidden() { _hidden.TrySetResult(); }

void GameplayUpgradesScreen::RegisterAnimationEvents(Platform::AnimationEventRegistry& registry) {
    registry.On("Animator_Internal_OnHidden", [this] { Animator_Internal_OnHidden(); });
}

void GameplayUpgradesScreen::OnDestroy() { _hidden.TrySetCanceled(); }

template <class V>
void GameplayUpgradesScreen::Fields(V& v) {
    v.Field("Animator", _animator)
        .Field("CloseButton", _closeButton)
        .Field("MoneyCounter", _moneyCounter)
        .Field("Entries", _entries);
}

DOCKMERE_FIELDS(GameplayUpgradesScreen);

} // namespace Brackwell::Dockmere::Progression
