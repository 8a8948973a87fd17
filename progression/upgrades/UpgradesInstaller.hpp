// Gameplay-scene installer of the world upgrade spots: binds UpgradesService
// over the spots under its root, paid in the given currency.
// Content: "Args": {"Root": {"ref": ...}, "RequiredConsumableId": {"id": "Money"}}.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/di/IInstaller.hpp"
#include "progression/upgrades/UpgradeServiceArgs.hpp"

namespace Brackwell::Brinewisp::Upgrades {

class UpgradesInstaller : public Platform::ComponentBase<UpgradesInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    UpgradeServiceArgs _args;
};

} // namespace Brackwell::Brinewisp::Upgrades
