/*
 * Splits a span into whole units and joins the ones worth showing.
 */
#include "shell/utils/TimeSpanExtension.hpp"

#include <cstdint>

namespace Brackwell::Utils::TimeSpanExtension {

std::string ToTimeString(std::chrono::milliseconds span) {
    // A span past its end (a countdown that overran) shows as zero.
    const std::int64_t totalSeconds = span.count() > 0 ? span.count() / 1000 : 0;
    // For 183900 seconds: 2 days, 51 % 24 = 3 hours, 3065 % 60 = 5 minutes and 0 seconds.
    const std::int64_t days = totalSeconds / 86400;
    const std::int64_t hours = totalSeconds / 3600 % 24;
    const std::int64_t minutes = totalSeconds / 60 % 60;
    const std::int64_t seconds = totalSeconds % 60;

    std::string text;
    auto append = [&](std::int64_t value, const char* unit) {
        if (!text.empty()) text += ' ';
        text += std::to_string(value);
        text += unit;
    };
    if (days != 0) append(days, " days");
    if (hours != 0) append(hours, " hours");
    if (minutes != 0) append(minutes, " min");
    // Added without a test, so a zero span reads "0 sec" and not an empty text.
    append(seconds, " sec");
    return text;
}

} // namespace Brackwell::Utils::TimeSpanExtension
