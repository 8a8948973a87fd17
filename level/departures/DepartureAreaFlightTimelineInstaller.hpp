// Binds a departure area's flight cut-scene in its sub-container: the
// timeline component (as a Handle) and the presenter that keeps the flight
// plane's skins on the area's current skin at once.
// Content: "FlightTimeline" (a DepartureFlightTimeline, required),
// "FlightTimelineAircraftSkinsView" (an AircraftSkinsView, optional).
#pragma once

#include "level/departures/AircraftSkinsView.hpp"
#include "level/departures/DepartureFlightTimeline.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaFlightTimelineInstaller : public Platform::ComponentBase<DepartureAreaFlightTimelineInstaller>,
                                             public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<AircraftSkinsView> _flightTimelineAircraftSkinsView;
    Platform::Handle<DepartureFlightTimeline> _flightTimeline;
};

} // namespace Brackwell::Dockmere::Level::Departures
