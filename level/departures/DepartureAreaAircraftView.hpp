// The parked plane of a departure area: hidden while its flight plays.
#pragma once

#include "platform/core/ComponentBase.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaAircraftView : public Platform::ComponentBase<DepartureAreaAircraftView> {
public:
    void SetShowing(bool isShowing);

    template <class V>
    void Fields(V&) {}
};

} // namespace Brackwell::Dockmere::Level::Departures
