#include "level/departures/DepartureAreaUpgradesInstaller.hpp"

#include "level/departures/DepartureAreaUpgrades.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, DepartureAreaUpgradesInstaller, "DepartureAreaUpgradesInstaller");

void DepartureAreaUpgradesInstaller::InstallBindings(Container& container) {
    const LevelObjectPersistenceIdProvider* provider = _persistenceIdProvider.Get();
    if (!provider) provider = GetGameObject().GetComponent<LevelObjectPersistenceIdProvider>();
    if (!provider || !provider->Id()) throw ArgumentNull("PersistenceIdProvider: the departure area has no id");
    std::shared_ptr<const Utils::Persistence::PersistenceId> areaId = provider->Id();
    container.Bind<DepartureAreaUpgrades>()
        .ToSelfAnd<Upgrades::IUpgradesLevelStorage<Configs::DepartureAreaUpgradeKind>>()
        .FromFactory([areaId](Resolver& resolver) {
            auto persistence = resolver.Resolve<Utils::Persistence::IPersistenceService>();
            return DepartureAreaUpgrades::Create(*persistence, areaId, resolver.Resolve<Configs::IDepartureAreaConfig>());
        })
        .AsSingle();
}

template <class V>
void DepartureAreaUpgradesInstaller::Fields(V& v) {
    v.Field("PersistenceIdProvider", _persistenceIdProvider);
}

DOCKMERE_FIELDS(DepartureAreaUpgradesInstaller);

} // namespace Brackwell::Dockmere::Level::Departures
