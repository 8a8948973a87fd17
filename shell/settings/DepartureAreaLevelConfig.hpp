// One level of a departure area: what a flight needs, what it pays, and the
// price of reaching this level.
#pragma once

#include "shell/settings/FlightConditions.hpp"

namespace Brackwell::Dockmere::Configs {

class DepartureAreaLevelConfig {
public:
    const Configs::FlightConditions& FlightConditions() const { return _flightConditions; }
    int FlightRewardAmount() const { return _flightRewardAmount; }
    int UpgradePrice() const { return _upgradePrice; }

    // The flight conditions are required (a level without them has no seats).
    template <class V>
    void Fields(V& v);

private:
    Configs::FlightConditions _flightConditions;
    int _flightRewardAmount = 0;
    int _upgradePrice = 0;
};

} // namespace Brackwell::Dockmere::Configs
