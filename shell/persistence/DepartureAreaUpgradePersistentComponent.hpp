// One departure area's upgrade levels.
#pragma once

#include "shell/persistence/UpgradesPersistentComponent.hpp"
#include "shell/settings/DepartureAreaUpgradeKind.hpp"

namespace Brackwell::Dockmere::Persistence {

class DepartureAreaUpgradePersistentComponent : public UpgradesPersistentComponent<Configs::DepartureAreaUpgradeKind> {};

} // namespace Brackwell::Dockmere::Persistence
