#include "progression/upgrades/GameplayUpgradesInstaller.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "progression/upgrades/GameplayUpgradesLevelStorage.hpp"

namespace Brackwell::Dockmere::Progression {

DOCKMERE_REGISTER(Component, GameplayUpgradesInstaller, "GameplayUpgradesInstaller");

template <class V>
void GameplayUpgradesInstaller::Fields(V& v) {
    v.Required("UpgradesLevelPersistenceId", _upgradesLevelPersistenceId)
        .Required("GameplayUpgradesConfig", _gameplayUpgradesConfig);
}

DOCKMERE_FIELDS(GameplayUpgradesInstaller);

void GameplayUpgradesInstaller::InstallBindings(Platform::Container& container) {
    if (!_upgradesLevelPersistenceId) throw Platform::ArgumentNull("UpgradesLevelPersistenceId");
    if (!_gameplayUpgradesConfig) throw Platform::ArgumentNull("GameplayUpgradesConfig");
    container.Bind<GameplayUpgradesLevelStorage>()
        .ToSelfAnd<Upgrades::IUpgradesLevelStorage<Configs::GameplayUpgradeKind>>()
        .AsSingle()
        .WithArguments(std::shared_ptr<const Utils::Persistence::PersistenceId>(_upgradesLevelPersistenceId));
    container.Bind<Configs::GameplayUpgradesConfig>()
        .ToSelf()
        .FromInstance(std::const_pointer_cast<Configs::GameplayUpgradesConfig>(_gameplayUpgradesConfig))
        .AsSingle();
}

} // namespace Brackwell::Dockmere::Progression
