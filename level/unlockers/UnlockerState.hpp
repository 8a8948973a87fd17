// The three looks of an unlock spot: waiting for its turn in the unlock
// order (nothing shown), shown and open to be unlocked, and open.
#pragma once

#include <string_view>

namespace Brackwell::Dockmere::Level {

enum class UnlockerState {
    NotVisible = 0,
    Locking = 1,
    NotLocking = 2,
};

constexpr std::string_view EnumName(UnlockerState state) {
    switch (state) {
    case UnlockerState::NotVisible: return "NotVisible";
    case UnlockerState::Locking: return "Locking";
    case UnlockerState::NotLocking: return "NotLocking";
    }
    return "";
}

} // namespace Brackwell::Dockmere::Level
