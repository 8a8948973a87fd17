/*
 * Gives access to the upgrade levels kept in one persistent component. Init finds or creates the
 * component and keeps a pointer to it; reads and raises are then forwarded, so this class holds no
 * level of its own.
 */
#include "progression/upgrades/GameplayUpgradesLevelStorage.hpp"

#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Progression {

using Utils::Persistence::PersistenceServiceExtension;

// Only stores its arguments. The persistence service is first used in Init.
GameplayUpgradesLevelStorage::GameplayUpgradesLevelStorage(
    std::shared_ptr<Utils::Persistence::IPersistenceService> persistenceService,
    std::shared_ptr<const Utils::Persistence::PersistenceId> persistenceId)
    : _persistenceService(std::move(persistenceService)), _persistenceId(std::move(persistenceId)) {}

void GameplayUpgradesLevelStorage::Init() {
    _component = PersistenceServiceExtension::GetOrAddComponent<Persistence::GameplayUpgradesPersistentComponent>(
        *_persistenceService, _persistenceId);
}

// Reads and raises both pass through here, so this one null test enforces the rule that Init comes
// first.
Persistence::GameplayUpgradesPersistentComponent& GameplayUpgradesLevelStorage::Component() const {
    if (!_component) throw Platform::InvalidOperation("GameplayUpgradesLevelStorage is used before Init");
    return *_component;
}

Platform::ReadOnlyReactiveProperty<int> GameplayUpgradesLevelStorage::GetLevelProp(Configs::GameplayUpgradeKind upgradeKind) {
    return Component().GetLevelProp(upgradeKind);
}

// Neither the price nor a maximum level is looked at here.
int GameplayUpgradesLevelStorage::Upgrade(Configs::GameplayUpgradeKind upgradeKind) {
    return Component().IncrementLevel(upgradeKind);
}

} // namespace Brackwell::Dockmere::Progression
