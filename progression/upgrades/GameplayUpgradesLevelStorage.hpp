// The saved levels of the player's upgrades (stack capacity, move speed,
// service time), kept in the GameplayUpgradesPersistentComponent of one saved
// object. Init must run before any level is read or raised.
#pragma once

#include <memory>

#include "foundation/persistence/IPersistenceService.hpp"
#include "foundation/persistence/PersistenceId.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/persistence/GameplayUpgradesPersistentComponent.hpp"
#include "shell/settings/GameplayUpgradeKind.hpp"
#include "shell/upgrades/IUpgradesLevelStorage.hpp"

namespace Brackwell::Dockmere::Progression {

class GameplayUpgradesLevelStorage : public Upgrades::IUpgradesLevelStorage<Configs::GameplayUpgradeKind> {
public:
    DOCKMERE_INJECT(GameplayUpgradesLevelStorage, std::shared_ptr<Utils::Persistence::IPersistenceService>,
                    std::shared_ptr<const Utils::Persistence::PersistenceId>)
    GameplayUpgradesLevelStorage(std::shared_ptr<Utils::Persistence::IPersistenceService> persistenceService,
                                 std::shared_ptr<const Utils::Persistence::PersistenceId> persistenceId);

    // Gets (or creates) the saved object and its levels component.
    void Init();

    // Both throw InvalidOperation before Init.
    Platform::ReadOnlyReactiveProperty<int> GetLevelProp(Configs::GameplayUpgradeKind upgradeKind) override;
    int Upgrade(Configs::GameplayUpgradeKind upgradeKind) override;

private:
    Persistence::GameplayUpgradesPersistentComponent& Component() const;

    std::shared_ptr<Utils::Persistence::IPersistenceService> _persistenceService;
    std::shared_ptr<const Utils::Persistence::PersistenceId> _persistenceId;
    std::shared_ptr<Persistence::GameplayUpgradesPersistentComponent> _component;
};

} // namespace Brackwell::Dockmere::Progression
