/*
 * Draws numbers from one Mersenne Twister per instance, so the same seed and the same order of
 * calls repeat the same results. Floats take one draw through Value, while integer ranges go
 * through Below, which may take several.
 */
#include "platform/text/Random.hpp"

#include <algorithm>
#include <chrono>

namespace Brackwell::Platform {

namespace {
std::uint32_t ClockSeed() {
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}
} // namespace

Random::Random() : _engine(ClockSeed()) {}

Random& Random::Shared() {
    static Random shared;
    return shared;
}

float Random::Value() {
    // Dividing by the largest draw, not by 2^32, lets the result reach 1.
    const double unit = static_cast<double>(_engine()) / static_cast<double>(std::mt19937::max());
    return std::clamp(static_cast<float>(unit), 0.0f, 1.0f);
}

float Random::Range(float a, float b) {
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    // The product can land a rounding step outside the bounds; keep it inside.
    return std::clamp(lo + (hi - lo) * Value(), lo, hi);
}

std::uint32_t Random::Below(std::uint32_t bound) {
    // Rejection keeps every value equally likely.
    const std::uint32_t threshold = (0u - bound) % bound;
    // For a bound of 10 the threshold is 2^32 mod 10 = 6: draws 0 to 5 are dropped and the rest
    // split evenly. A bound of zero must not get here.
    for (;;) {
        const std::uint32_t draw = _engine();
        if (draw >= threshold) return draw % bound;
    }
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    if (a < b) {
        const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
        return static_cast<int>(static_cast<std::int64_t>(a) + Below(span));
    }
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(a) - b);
    // Counts down from a: Range(5, 2) has span 3 and yields 5, 4 or 3.
    return static_cast<int>(static_cast<std::int64_t>(a) - Below(span));
}

} // namespace Brackwell::Platform
