/*
 * Hides or shows the parked plane by switching its whole game object, not just this component.
 */
#include "level/departures/DepartureAreaAircraftView.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Level::Departures {

DOCKMERE_REGISTER(Component, DepartureAreaAircraftView, "DepartureAreaAircraftView");

void DepartureAreaAircraftView::SetShowing(bool isShowing) { GetGameObject().SetActive(isShowing); }

} // namespace Brackwell::Dockmere::Level::Departures
