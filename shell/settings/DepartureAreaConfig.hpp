// A departure area's tuning: loading pace, launch-button fill, reward
// multiplier, its levels, the tutorial flights before them and one upgrade
// table per area upgrade kind.
#pragma once

#include <string>
#include <vector>

#include "shell/settings/ConfigBase.hpp"
#include "shell/settings/FlightConditions.hpp"
#include "shell/settings/IDepartureAreaConfig.hpp"

namespace Brackwell::Dockmere::Configs {

class DepartureAreaConfig : public ConfigBase, public IDepartureAreaConfig {
public:
    // The upgrade table of one area upgrade kind.
    class NumberConfig {
    public:
        DepartureAreaUpgradeKind UpgradeKind() const { return _upgradeKind; }
        const std::vector<NumberUpgradeConfig>& Configs() const { return _configs; }

        template <class V>
        void Fields(V& v);

    private:
        DepartureAreaUpgradeKind _upgradeKind = DepartureAreaUpgradeKind::AreaLevel;
        std::vector<NumberUpgradeConfig> _configs;
    };

    DepartureAreaConfig() = default;

    const std::string& Tag() const override { return _tag; }
    float ProductsLoadInterval() const override { return _productsLoadInterval; }
    float DepartureButtonFillDuration() const override { return _departureButtonFillDuration; }
    int FlightRewardMultiplier() const override { return _flightRewardMultiplier; }
    const std::vector<DepartureAreaLevelConfig>& GetLevelConfigs() const override { return _levelConfigs; }
    const std::vector<FlightConditions>& GetPrependingFlightConditions() const override {
        return _prependingFlightConditions;
    }
    // The first table of the kind.
    const std::vector<NumberUpgradeConfig>& GetNumberUpgradeConfigs(DepartureAreaUpgradeKind kind) const override;

    // The reward multiplier is at least 1: the flight reward divides by it.
    template <class V>
    void Fields(V& v);
    // The loading interval and the launch-button fill time are above 0 (the
    // loading timer and the fill divide by them), and the area has at least
    // one level, and every assistant upgrade kind has a table of at least one
    // level.
    void CheckFields(Platform::FieldReader& reader) const;

private:
    std::string _tag;
    float _productsLoadInterval = 0;
    float _departureButtonFillDuration = 0;
    int _flightRewardMultiplier = 10;
    std::vector<DepartureAreaLevelConfig> _levelConfigs;
    std::vector<NumberConfig> _numberConfigs;
    std::vector<FlightConditions> _prependingFlightConditions;
};

} // namespace Brackwell::Dockmere::Configs
