/*
 * Forwards the upgrades' skin index to a view through one subscription, which lasts from Run until
 * Dispose or the next Run.
 */
#include "level/departures/ImmediateAircraftSkinsPresenter.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Level::Departures {

ImmediateAircraftSkinsPresenter::ImmediateAircraftSkinsPresenter(Platform::Handle<AircraftSkinsView> view,
                                                                 std::shared_ptr<DepartureAreaUpgrades> upgrades)
    : _view(std::move(view)), _upgrades(std::move(upgrades)) {
    if (!_upgrades) throw Platform::ArgumentNull("upgrades");
}

void ImmediateAircraftSkinsPresenter::Run() {
    // Ends the subscription of an earlier Run, so a repeated call does not leave two.
    _subscription.Dispose();
    _subscription = _upgrades->GetAircraftSkinIndexProp().Subscribe([this](const int& skin) {
        if (auto* view = _view.Get()) view->SetSkinActive(skin);
    });
}

} // namespace Brackwell::Dockmere::Level::Departures
