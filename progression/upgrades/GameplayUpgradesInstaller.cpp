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
    v.Required("UpgradesLevelPersistenceId", _upgradesLevelPersistenceId);
}

DOCKMERE_FIELDS(GameplayUpgradesInstaller);

void GameplayUpgradesInstaller::InstallBindings(Platform::Container& container) {
    if (!_upgradesLevelPersistenceId) throw Platform::ArgumentNull("UpgradesLevelPersistenceId");
    container.Bind<GameplayUpgradesLevelStorage>()
        .ToSelfAnd<Upgrades::IUpgradesLevelStorage<Configs::GameplayUpgradeKind>>()
        .AsSingle()
        .WithArguments(_upgradesLevelPersistenceId);
}

} // namespace Brackwell::Dockmere::Progression
