// The two views of a departure area's level-up cut-scene: the plane as it
// changes skin, and the board as it shows the new flight conditions.
#pragma once

namespace Brackwell::Dockmere::Level::Departures {

enum class DepartureAreaVirtualCameraKind { AircraftUpgrade = 0, BoardingView = 1 };

} // namespace Brackwell::Dockmere::Level::Departures
