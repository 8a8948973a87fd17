// Why a departure area's level screen closed: the close button, or a level
// bought on it (the level-up cut-scene follows).
#pragma once

#include <string_view>

namespace Brackwell::Dockmere::Level::Departures {

enum class DepartureAreaLevelUpgradeScreenHideReason { CloseButtonClick = 0, UpgradePerformed = 1 };

constexpr std::string_view ToString(DepartureAreaLevelUpgradeScreenHideReason reason) {
    return reason == DepartureAreaLevelUpgradeScreenHideReason::UpgradePerformed ? "UpgradePerformed" : "CloseButtonClick";
}

} // namespace Brackwell::Dockmere::Level::Departures
