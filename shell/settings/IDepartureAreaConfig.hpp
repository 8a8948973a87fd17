// What a departure area reads from its config.
#pragma once

#include <string>
#include <vector>

#include "shell/settings/DepartureAreaLevelConfig.hpp"
#include "shell/settings/DepartureAreaUpgradeKind.hpp"
#include "shell/settings/FlightConditions.hpp"
#include "shell/settings/NumberUpgradeConfig.hpp"

namespace Brackwell::Dockmere::Configs {

class IDepartureAreaConfig {
public:
    virtual ~IDepartureAreaConfig() = default;

    virtual const std::string& Tag() const = 0;
    virtual float ProductsLoadInterval() const = 0;
    virtual float DepartureButtonFillDuration() const = 0;
    virtual int FlightRewardMultiplier() const = 0;
    virtual const std::vector<DepartureAreaLevelConfig>& GetLevelConfigs() const = 0;
    virtual const std::vector<FlightConditions>& GetPrependingFlightConditions() const = 0;
    // ArgumentOutOfRange ("upgradeKind", the kind, "Not found") when the area has no table of the kind.
    virtual const std::vector<NumberUpgradeConfig>& GetNumberUpgradeConfigs(DepartureAreaUpgradeKind kind) const = 0;
};

} // namespace Brackwell::Dockmere::Configs
