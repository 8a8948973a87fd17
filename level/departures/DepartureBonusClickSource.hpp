// Where the player tapped the departure bonus crate: its rewarded-video button
// or the crate itself. The names go into the click's analytics report.
#pragma once

#include <string_view>

namespace Brackwell::Dockmere::Level::Departures {

enum class DepartureBonusClickSource {
    Button = 0,
    Collider = 1,
};

constexpr std::string_view EnumName(DepartureBonusClickSource source) {
    switch (source) {
    case DepartureBonusClickSource::Button: return "Button";
    case DepartureBonusClickSource::Collider: return "Collider";
    }
    return {};
}

} // namespace Brackwell::Dockmere::Level::Departures
