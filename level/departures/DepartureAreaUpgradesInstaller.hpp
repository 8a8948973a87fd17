// Binds a departure area's upgrade levels (DepartureAreaUpgrades, also as the
// area's IUpgradesLevelStorage) in the area's sub-container, kept in the
// upgrades component of the area's saved object.
// Content: "PersistenceIdProvider" ({"ref": ...}; the provider on its own
// object when unset).
#pragma once

#include "level/level/LevelObjectPersistenceIdProvider.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaUpgradesInstaller : public Platform::ComponentBase<DepartureAreaUpgradesInstaller>,
                                       public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<LevelObjectPersistenceIdProvider> _persistenceIdProvider;
};

} // namespace Brackwell::Dockmere::Level::Departures
