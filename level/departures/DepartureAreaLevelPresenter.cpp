/*
 * Copies the area level and its flight reward to the sign when Refresh is called; it subscribes to
 * nothing, so the caller must refresh after a level change.
 */
#include "level/departures/DepartureAreaLevelPresenter.hpp"

#include <utility>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Level::Departures {

DepartureAreaLevelPresenter::DepartureAreaLevelPresenter(Platform::Handle<DepartureAreaLevelView> view,
                                                         std::shared_ptr<DepartureAreaUpgrades> upgrades)
    : _view(std::move(view)), _upgrades(std::move(upgrades)) {
    if (!_upgrades) throw Platform::ArgumentNull("upgrades");
}

void DepartureAreaLevelPresenter::Refresh() {
    auto* view = _view.Get();
    if (!view) return;
    const int level = _upgrades->ClampedAreaLevel();
    // Levels are stored from 0, so level 0 is shown as 1.
    view->SetLevel(level + 1);
    view->SetReward(_upgrades->GetCurrentLevelConfig().FlightRewardAmount());
}

} // namespace Brackwell::Dockmere::Level::Departures
