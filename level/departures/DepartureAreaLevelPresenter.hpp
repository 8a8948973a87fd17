// Writes a departure area's level sign: the area level counted from 1 and
// the flight reward of that level. A saved level above the level configs
// reads as the top level.
#pragma once

#include <memory>

#include "level/departures/DepartureAreaLevelView.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaLevelPresenter {
public:
    DepartureAreaLevelPresenter(Platform::Handle<DepartureAreaLevelView> view, std::shared_ptr<DepartureAreaUpgrades> upgrades);

    void Refresh();

private:
    Platform::Handle<DepartureAreaLevelView> _view;
    std::shared_ptr<DepartureAreaUpgrades> _upgrades;
};

} // namespace Brackwell::Dockmere::Level::Departures
