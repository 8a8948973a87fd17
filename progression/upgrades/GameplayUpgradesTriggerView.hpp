// The player-upgrade station in the harbour: the zone the player stands in
// to open the upgrades screen, and the station's show-hide root.
#pragma once

#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tasks/Task.hpp"
#include "shell/ui/ShowHideRoot.hpp"
#include "world/triggers/PlayerCharacterTrigger.hpp"

namespace Brackwell::Dockmere::Progression {

class GameplayUpgradesTriggerView : public Platform::ComponentBase<GameplayUpgradesTriggerView> {
public:
    // Completes once a player stands still in the zone; OperationCanceled on ct.
    Platform::Task<> WaitForStandingPlayerEnterAsync(Platform::CancellationToken ct);
    // Completes on the first frame with no player in the zone.
    Platform::Task<> WaitForPlayerExitAsync(Platform::CancellationToken ct);
    void SetActive(bool isActive, bool animated);

    template <class V>
    void Fields(V& v);

private:
    Gameplay::Triggers::PlayerCharacterTrigger& RequireTrigger() const;

    Platform::Handle<Gameplay::Triggers::PlayerCharacterTrigger> _trigger;
    Platform::Handle<Ui::ShowHideRoot> _showHideRoot;
};

} // namespace Brackwell::Dockmere::Progression
