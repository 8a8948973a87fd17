/*
 * Keeps a spot's payment display in step with the saved level, the paid amount and the wallet.
 * OnInit subscribes the same callback to all three, and Refresh works everything out anew from
 * their current values, so it does not matter which of them changed. Show and Hide set a flag that
 * Refresh obeys before anything else.
 */
#include "progression/upgrades/UpgradeView.hpp"

#include <algorithm>

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "progression/upgrades/UpgradesService.hpp"

namespace Brackwell::Brinewisp::Upgrades {

DOCKMERE_REGISTER(Component, UpgradeView, "UpgradeView");

// The copy also starts neither hidden nor shown, whatever the state of the source, and has no
// currency until its own OnInit.
UpgradeView::UpgradeView(const UpgradeView& other)
    : Platform::ComponentBase<UpgradeView, Dockmere::Gameplay::World::WorldObjectComponentBase<UpgradeBlackboard>>(other),
      _upgradeConsumablesSpenderView(other._upgradeConsumablesSpenderView),
      _upgradeAnimation(other._upgradeAnimation) {}

void UpgradeView::OnInit() {
    // Drops what an earlier init left behind, so a second init does not double the subscriptions.
    OnClear();
    const auto& blackboard = Blackboard();
    if (!blackboard) return;
    if (blackboard->ConsumablesService && blackboard->RequiredConsumableId) {
        // Without a currency the wallet counts as 0 in Refresh and is not subscribed to.
        if (!blackboard->ConsumablesService->TryGet(*blackboard->RequiredConsumableId, _currency)) _currency.reset();
    }
    // The callback holds a handle instead of this, so a change arriving after the view is
    // destroyed does nothing.
    auto refresh = [view = Platform::Handle<UpgradeView>(this)](const int&) {
        if (auto* v = view.Get()) v->Refresh();
    };
    // Each subscription tells its current value at once; the refreshes then
    // follow every change.
    if (blackboard->UpgradeLevelPersistence) {
        _subscriptions.push_back(blackboard->UpgradeLevelPersistence->ValueProperty().Subscribe(refresh));
    }
    if (blackboard->UpgradeConsumablesPersistence) {
        _subscriptions.push_back(blackboard->UpgradeConsumablesPersistence->ValueProperty().Subscribe(refresh));
    }
    if (_currency) _subscriptions.push_back(_currency->ValueProperty().Subscribe(refresh));
    // Draws the view even when there was nothing to subscribe to.
    Refresh();
}

void UpgradeView::OnClear() {
    _subscriptions.clear();
    _currency.reset();
}

void UpgradeView::Show() {
    _hidden = false;
    Refresh();
}

// The flag outlasts the call: later changes of level or money still run Refresh, which keeps the
// view inactive until Show clears it.
void UpgradeView::Hide() {
    _hidden = true;
    _shown = false;
    if (auto* view = _upgradeConsumablesSpenderView.Get()) view->SetActive(false);
}

void UpgradeView::SetInteracting(bool isInteracting) {
    if (auto* view = _upgradeConsumablesSpenderView.Get()) view->SetInteracting(isInteracting);
}

Platform::Task<> UpgradeView::ShowUpgradeAsync() {
    if (auto* animation = _upgradeAnimation.Get()) return animation->ShowAsync();
    // Without an animation the caller's co_await still gets a task, one that is already finished.
    return Platform::CompletedTask();
}

void UpgradeView::Refresh() {
    auto* view = _upgradeConsumablesSpenderView.Get();
    const auto& blackboard = Blackboard();
    if (!view || !blackboard) return;
    const int next = blackboard->Level() + 1;
    const IUpgradeItemConfig* item = blackboard->Config.Upgrade.get();
    // This check must come before the price lookup below, whose result is used without a null
    // test.
    if (_hidden || !UpgradesService::HasUpgrade(item, next)) {
        _shown = false;
        view->SetActive(false);
        return;
    }
    const int price = UpgradesService::GetUpgradeLevelConfig<IUpgradeLevelConfig>(item, next)->Price();
    const int paid = blackboard->Paid();
    // With price 50 and 20 paid, 30 are left, the notification needs 30 in the wallet and the fill
    // is 0.4. With 60 paid, the amount left stops at 0 and the fill at 1.
    const int left = std::max(price - paid, 0);
    const int money = _currency ? _currency->Value() : 0;
    _shown = true;
    view->SetActive(true);
    view->SetLevel(next);
    if (auto* spender = view->SpenderView()) {
        spender->SetNotificationActive(money >= left);
        spender->SetAmount(left);
        // A level that costs nothing counts as paid in full.
        spender->SetFillAmount(price > 0 ? std::clamp(static_cast<float>(paid) / static_cast<float>(price), 0.0f, 1.0f)
                                         : 1.0f);
    }
}

template <class V>
void UpgradeView::Fields(V& v) {
    v.Field("SpenderView", _upgradeConsumablesSpenderView).Field("UpgradeAnimation", _upgradeAnimation);
}

DOCKMERE_FIELDS(UpgradeView);

} // namespace Brackwell::Brinewisp::Upgrades
