// Builds a departure area's parts in its sub-container: the current flight
// conditions, the seats, the cargo counters, the cargo loading, the board and
// its seats row, and the tutorial-flights count of the area's saved object.
// The area's config (IDepartureAreaConfig) is bound by the area before this
// runs; DepartureAreaUpgrades comes from DepartureAreaUpgradesInstaller.
// Content: "PersistenceIdProvider" ({"ref": ...}; the provider on its own
// object when unset), "ProductsLoadingTrigger" (a CharacterTrigger),
// "ProductsTweenAnchor" (where loaded items fly to), "BoardingView",
// "AircraftView" (all references, required but the id provider), and
// "DepartureButton" (the launch pad): with it the installer also binds the
// launch pad's presenter, the departure cycle and its quest progress, which
// need the flight-timeline and rewards installers' parts.
#pragma once

#include "level/departures/DepartureAreaAircraftView.hpp"
#include "level/departures/DepartureAreaBoardingView.hpp"
#include "level/departures/DepartureButton.hpp"
#include "level/level/LevelObjectPersistenceIdProvider.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "world/triggers/CharacterTrigger.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaMainInstaller : public Platform::ComponentBase<DepartureAreaMainInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<LevelObjectPersistenceIdProvider> _persistenceIdProvider;
    Platform::Handle<Gameplay::Triggers::CharacterTrigger> _productsLoadingTrigger;
    Platform::Handle<Platform::GameObject> _productsTweenAnchor;
    Platform::Handle<DepartureAreaBoardingView> _boardingView;
    Platform::Handle<DepartureAreaAircraftView> _aircraftView;
    Platform::Handle<DepartureButton> _departureButton;

    void InstallDepartureCycle(Platform::Container& container, std::shared_ptr<const LevelObjectPersistenceId> areaId);
};

} // namespace Brackwell::Dockmere::Level::Departures
