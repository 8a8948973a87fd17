// A readable duration: "2 days 3 hours 5 min 0 sec". Days, hours and minutes
// appear only when not zero, seconds always; parts are whole (truncated)
// values, separated by one space.
#pragma once

#include <chrono>
#include <string>

namespace Brackwell::Utils::TimeSpanExtension {

std::string ToTimeString(std::chrono::milliseconds span);

template <class Rep, class Period>
std::string ToTimeString(std::chrono::duration<Rep, Period> span) {
    return ToTimeString(std::chrono::duration_cast<std::chrono::milliseconds>(span));
}

} // namespace Brackwell::Utils::TimeSpanExtension
