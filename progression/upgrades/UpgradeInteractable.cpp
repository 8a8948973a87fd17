/*
 * Runs one purchase per visit: entering looks up the next level's entry, interacting starts a
 * spender and waits until the saved paid amount reaches the price, then the level rises, the
 * animation is awaited and the event is reported. The waiting coroutine never asks the spender
 * whether it is done; it only watches the saved amount on the blackboard. Cancelling, leaving and
 * destruction all go through StopPaying, which does not reset that amount.
 */
#include "progression/upgrades/UpgradeInteractable.hpp"

#include <cstdint>

#include "foundation/analytics/AnalyticsMessage.hpp"
#include "foundation/extensions/TypeTaggedLogger.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/Waits.hpp"
#include "progression/upgrades/ConsumablesSpenderArgs.hpp"
#include "progression/upgrades/UpgradeView.hpp"
#include "progression/upgrades/UpgradesService.hpp"

namespace Brackwell::Brinewisp::Upgrades {

using Gameplay::Interactables::IInteractAgent;

DOCKMERE_REGISTER(Component, UpgradeInteractable, "UpgradeInteractable");

// Written by hand because the spender is held by a unique_ptr, which cannot be copied. The visit
// flag, the level entry and the spender keep their defaults in the copy.
UpgradeInteractable::UpgradeInteractable(const UpgradeInteractable& other)
    : Platform::ComponentBase<UpgradeInteractable, Gameplay::Interactables::InteractableBase<UpgradeBlackboard>>(other),
      _view(other._view) {}

bool UpgradeInteractable::HasNextLevel() const {
    const auto& blackboard = Blackboard();
    return blackboard && UpgradesService::HasUpgrade(blackboard->Config.Upgrade.get(), blackboard->Level() + 1);
}

// After a purchase _interacted stays true until the next OnEnterInteract, which is what limits a
// visit to one level.
bool UpgradeInteractable::CanInteract(const IInteractAgent& agent) const {
    return InteractableBase::CanInteract(agent) && !_interacted && HasNextLevel();
}

// Has to run before an interaction: RunInteraction gives up when no level entry was stored here.
void UpgradeInteractable::OnEnterInteract(IInteractAgent&) {
    _interacted = false;
    const auto& blackboard = Blackboard();
    _levelConfig = blackboard ? UpgradesService::GetUpgradeLevelConfig<IUpgradeLevelConfig>(
                                    blackboard->Config.Upgrade.get(), blackboard->Level() + 1)
                              : nullptr;
}

Platform::Task<> UpgradeInteractable::OnInteractAsync(IInteractAgent& agent, Platform::CancellationToken ct) {
    return RunInteraction(Platform::Handle<UpgradeInteractable>(this),
                         Platform::Handle<Platform::GameObject>(agent.ConsumablesOutAnchor().GetGameObject()), ct);
}

// Static, and given handles instead of pointers, because the component can be destroyed while the
// coroutine is suspended. Each co_await is followed by a fresh self.Get().
Platform::Task<> UpgradeInteractable::RunInteraction(Platform::Handle<UpgradeInteractable> self,
                                                    Platform::Handle<Platform::GameObject> anchor,
                                                    Platform::CancellationToken ct) {
    UpgradeInteractable* spot = self.Get();
    if (!spot || spot->_interacted || !spot->HasNextLevel() || !spot->_levelConfig) co_return;
    // Held as a shared_ptr copy so that the blackboard outlives the component across the waits.
    const std::shared_ptr<UpgradeBlackboard> blackboard = spot->Blackboard();
    const int price = spot->_levelConfig->Price();

    if (auto* view = spot->_view.Get()) view->SetInteracting(true);
    // A level that costs nothing is bought at once, with nothing flying.
    if (price > 0) {
        spot->_consumableSpender = std::make_unique<Utils::Consumables::ConsumablesSpender>(
            Utils::Consumables::ConsumablesSpenderArgs(price, ConsumeDuration, FlightDuration, anchor,
                                                       Platform::Handle<Platform::GameObject>(spot->GetGameObject())),
            blackboard->UpgradeConsumablesPersistence, blackboard->RequiredConsumableId, blackboard->ConsumablesService,
            blackboard->ConsumablesPool);
        spot->_consumableSpender->Init();
        spot->_consumableSpender->RunAsync();
    }
    auto paid = blackboard->UpgradeConsumablesPersistence;
    // Earlier payments count: with a price of 50 and 30 already saved, the wait ends after 20
    // more. With a price of 0 it is met at once, though no spender was made.
    auto wait = Platform::WaitUntil([paid, price] { return paid->Value() >= price; }, ct);
    co_await wait;

    spot = self.Get();
    if (!spot) co_return;
    spot->StopPaying();
    const int newLevel = blackboard->Level() + 1;
    // Level and paid amount are both stored before the animation is awaited, so the purchase
    // stands even if the spot is destroyed while it plays; only the report is then left out.
    blackboard->UpgradeLevelPersistence->SetValue(newLevel);
    blackboard->UpgradeConsumablesPersistence->SetValue(0);
    // Set before the animation, so CanInteract already refuses while it is playing.
    spot->_interacted = true;
    if (auto* view = spot->_view.Get()) {
        auto show = view->ShowUpgradeAsync();
        co_await show;
    }
    if (auto* s = self.Get()) s->Report(newLevel);
}

// Can be called repeatedly: the reset leaves no spender for a second call to dispose of. This
// happens in a normal visit, once after the purchase and again on exit.
void UpgradeInteractable::StopPaying() {
    if (auto* view = _view.Get()) view->SetInteracting(false);
    if (_consumableSpender) _consumableSpender->Dispose();
    _consumableSpender.reset();
}

void UpgradeInteractable::OnCancelInteract(IInteractAgent&) { StopPaying(); }
void UpgradeInteractable::OnExitInteract(IInteractAgent&) { StopPaying(); }

void UpgradeInteractable::OnDestroy() {
    StopPaying();
    InteractableBase::OnDestroy();
}

// The new level's own entry holds the price just paid, so buying level 1 for 50 reports amount 50
// and level 1. If the entry is not found, an error is logged and the event still goes out with
// amount -1.
void UpgradeInteractable::Report(int newLevel) const {
    const auto& blackboard = Blackboard();
    if (!blackboard || !blackboard->AnalyticsService) return;
    int amount = -1;
    std::shared_ptr<const IUpgradeLevelConfig> entry;
    if (UpgradesService::HasUpgrade(blackboard->Config.Upgrade.get(), newLevel)) {
        entry = UpgradesService::GetUpgradeLevelConfig<IUpgradeLevelConfig>(blackboard->Config.Upgrade.get(), newLevel);
    }
    if (entry) {
        amount = entry->Price();
    } else {
        Utils::Logging::TypeTaggedLogger<UpgradeInteractable>::SelfLogError(
            "Couldn't find the parameters for the analytics event");
    }
    Utils::Analytics::AnalyticsMessage message;
    message.Add("Name", blackboard->Id ? blackboard->Id->Name() : std::string());
    message.Add("Amount", static_cast<std::int32_t>(amount));
    message.Add("Level", static_cast<std::int32_t>(newLevel));
    blackboard->AnalyticsService->ReportEvent(UpgradeEvent, &message);
}

template <class V>
void UpgradeInteractable::Fields(V& v) {
    InteractableBase::Fields(v);
    v.Field("View", _view);
}

DOCKMERE_FIELDS(UpgradeInteractable);

} // namespace Brackwell::Brinewisp::Upgrades
