/*
 * Registers the skins presenter and the timeline handle in the area's container. The presenter
 * comes from a factory that resolves DepartureAreaUpgrades when it runs, so the container has to
 * be able to supply that type by then.
 */
#include "level/departures/DepartureAreaFlightTimelineInstaller.hpp"

#include "level/departures/DepartureAreaUpgrades.hpp"
#include "level/departures/ImmediateAircraftSkinsPresenter.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level::Departures {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, DepartureAreaFlightTimelineInstaller, "DepartureAreaFlightTimelineInstaller");

void DepartureAreaFlightTimelineInstaller::InstallBindings(Container& container) {
    // Checked before the first Bind, so a missing timeline leaves the container without half of
    // the bindings.
    if (!_flightTimeline) throw ArgumentNull("FlightTimeline");
    // A local copy lets the factory capture the handle instead of this, so it does not depend on
    // the installer still existing.
    auto skins = _flightTimelineAircraftSkinsView;
    container.Bind<ImmediateAircraftSkinsPresenter>()
        .ToSelfAnd<IDisposable>()
        .FromFactory([skins](Resolver& resolver) {
            return std::make_shared<ImmediateAircraftSkinsPresenter>(skins, resolver.Resolve<DepartureAreaUpgrades>());
        })
        .AsSingle();
    // The handle itself is the bound instance, so users of the binding still reach the timeline
    // through it.
    container.Bind<Handle<DepartureFlightTimeline>>()
        .ToSelf()
        .FromInstance(std::make_shared<Handle<DepartureFlightTimeline>>(_flightTimeline))
        .AsSingle();
}

template <class V>
void DepartureAreaFlightTimelineInstaller::Fields(V& v) {
    v.Required("FlightTimeline", _flightTimeline).Field("FlightTimelineAircraftSkinsView", _flightTimelineAircraftSkinsView);
}

DOCKMERE_FIELDS(DepartureAreaFlightTimelineInstaller);

} // namespace Brackwell::Dockmere::Level::Departures
