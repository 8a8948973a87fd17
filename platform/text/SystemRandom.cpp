/*
 * Draws evenly spread integers below a bound from its own engine; Next() is the bounded form with
 * INT_MAX, so it never returns INT_MAX itself.
 */
#include "platform/text/SystemRandom.hpp"

#include <chrono>
#include <climits>
#include <string>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

SystemRandom::SystemRandom() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    _engine.seed(static_cast<std::uint32_t>(ticks ^ (ticks >> 32)));
}

int SystemRandom::Next() { return Next(INT_MAX); }

int SystemRandom::Next(int maxValue) {
    if (maxValue < 0)
        throw ArgumentOutOfRange("maxValue", std::to_string(maxValue), "'maxValue' must be greater than or equal to zero.");
    // A bound of 0 would divide by zero below. Both 0 and 1 return without a draw and leave the
    // sequence where it was.
    if (maxValue <= 1) return 0;
    const auto bound = static_cast<std::uint32_t>(maxValue);
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        const std::uint32_t draw = _engine();
        if (draw >= threshold) return static_cast<int>(draw % bound);
    }
}

} // namespace Brackwell::Platform
