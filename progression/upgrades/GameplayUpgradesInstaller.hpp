// Gameplay-scene installer of the player's upgrade levels: binds
// GameplayUpgradesLevelStorage as a single instance, as itself and as the
// IUpgradesLevelStorage<GameplayUpgradeKind> every reader asks for, and the
// upgrade tables the readers read.
// Content: "UpgradesLevelPersistenceId" (a LevelObjectPersistenceId, required): the saved
// object that holds the levels; "GameplayUpgradesConfig" ({"data": ...},
// required): the tables.
#pragma once

#include <memory>

#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/di/IInstaller.hpp"
#include "shell/settings/GameplayUpgradesConfig.hpp"

namespace Brackwell::Dockmere::Progression {

class GameplayUpgradesInstaller : public Platform::ComponentBase<GameplayUpgradesInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const Level::LevelObjectPersistenceId> _upgradesLevelPersistenceId;
    std::shared_ptr<const Configs::GameplayUpgradesConfig> _gameplayUpgradesConfig;
};

} // namespace Brackwell::Dockmere::Progression
