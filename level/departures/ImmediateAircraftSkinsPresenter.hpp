// Keeps a plane's skins on the area's current skin index, at once on every
// change (the plane inside the flight cut-scene).
#pragma once

#include <memory>

#include "level/departures/AircraftSkinsView.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class ImmediateAircraftSkinsPresenter : public Platform::IDisposable {
public:
    ImmediateAircraftSkinsPresenter(Platform::Handle<AircraftSkinsView> view, std::shared_ptr<DepartureAreaUpgrades> upgrades);
    ~ImmediateAircraftSkinsPresenter() override { Dispose(); }

    void Run();
    void Dispose() override { _subscription.Dispose(); }

private:
    Platform::Handle<AircraftSkinsView> _view;
    std::shared_ptr<DepartureAreaUpgrades> _upgrades;
    Platform::Disposable _subscription;
};

} // namespace Brackwell::Dockmere::Level::Departures
