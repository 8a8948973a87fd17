/*
 * Puts the station's zone and its show-hide root behind one component. Both waits hand the zone to
 * the shared player-trigger extension and return its task. The zone is a required field, while the
 * root is optional and SetActive does nothing without it.
 */
#include "progression/upgrades/GameplayUpgradesTriggerView.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/triggers/PlayerCharacterTriggerExtension.hpp"

namespace Brackwell::Dockmere::Progression {

using Gameplay::Triggers::PlayerCharacterTriggerExtension;

DOCKMERE_REGISTER(Component, GameplayUpgradesTriggerView, "GameplayUpgradesTriggerView");

// Looks the handle up on every call, so a zone destroyed since the last wait is noticed before it
// is used.
Gameplay::Triggers::PlayerCharacterTrigger& GameplayUpgradesTriggerView::RequireTrigger() const {
    auto* trigger = _trigger.Get();
    if (!trigger) throw Platform::ObjectDisposed("The player-upgrade station's zone is gone");
    return *trigger;
}

// Not a coroutine: a lost zone throws during the call itself, not when the returned task is
// awaited.
Platform::Task<> GameplayUpgradesTriggerView::WaitForStandingPlayerEnterAsync(Platform::CancellationToken ct) {
    return PlayerCharacterTriggerExtension::WaitForStandingPlayerEnterAsync(RequireTrigger(), ct);
}

Platform::Task<> GameplayUpgradesTriggerView::WaitForPlayerExitAsync(Platform::CancellationToken ct) {
    return PlayerCharacterTriggerExtension::WaitForPlayerExitAsync(RequireTrigger(), ct);
}

void GameplayUpgradesTriggerView::SetActive(bool isActive, bool animated) {
    if (auto* root = _showHideRoot.Get()) root->SetShowing(isActive, animated);
}

template <class V>
void GameplayUpgradesTriggerView::Fields(V& v) {
    v.Required("Trigger", _trigger).Field("ShowHideRoot", _showHideRoot);
}

DOCKMERE_FIELDS(GameplayUpgradesTriggerView);

} // namespace Brackwell::Dockmere::Progression
