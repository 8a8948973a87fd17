/*
 * Turns an upgrade kind into a new action built by the container, which supplies the action's own
 * dependencies. The container is locked for the length of one Create call and not kept alive
 * between calls.
 */
#include "progression/upgrades/GameplayUpgradeActionsFactory.hpp"

#include <string>

#include "platform/core/Exceptions.hpp"
#include "progression/upgrades/ExchangeServiceDurationUpgradeAction.hpp"
#include "progression/upgrades/PlayerMoveSpeedUpgradeAction.hpp"
#include "progression/upgrades/PlayerStackCapacityUpgradeAction.hpp"

namespace Brackwell::Dockmere::Progression {

using Configs::GameplayUpgradeKind;

// Held weakly because the container keeps this factory as a single instance; a strong pointer back
// would make a cycle that frees neither.
GameplayUpgradeActionsFactory::GameplayUpgradeActionsFactory(std::shared_ptr<Platform::Container> container)
    : _container(container) {
    if (!container) throw Platform::ArgumentNull("container");
}

std::shared_ptr<IUpgradeAction> GameplayUpgradeActionsFactory::Create(GameplayUpgradeKind upgradeKind) const {
    auto container = _container.lock();
    if (!container) throw Platform::ObjectDisposed("The scope that made the upgrade actions is gone");
    switch (upgradeKind) {
    case GameplayUpgradeKind::PlayerStackCapacity: return container->Instantiate<PlayerStackCapacityUpgradeAction>();
    case GameplayUpgradeKind::PlayerMoveSpeed: return container->Instantiate<PlayerMoveSpeedUpgradeAction>();
    case GameplayUpgradeKind::ExchangeServiceDuration:
        return container->Instantiate<ExchangeServiceDurationUpgradeAction>();
    }
    // Reached by a value that has no case above. The message carries the kind as its number, since
    // an enum has no text form.
    throw Platform::ArgumentOutOfRange("upgradeKind", std::to_string(static_cast<int>(upgradeKind)), "Not supported");
}

} // namespace Brackwell::Dockmere::Progression
