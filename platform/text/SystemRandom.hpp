// A pseudo-random generator owned by one object (a generator picking
// characters, a shuffle), clock-seeded unless a seed is given.
#pragma once

#include <cstdint>
#include <random>

namespace Brackwell::Platform {

class SystemRandom {
public:
    SystemRandom();
    explicit SystemRandom(int seed) : _engine(static_cast<std::uint32_t>(seed)) {}

    // Uniform in [0, 2147483647).
    int Next();
    // Uniform in [0, maxValue); 0 when maxValue is 0. Throws ArgumentOutOfRange
    // for a negative maxValue.
    int Next(int maxValue);

private:
    std::mt19937 _engine;
};

} // namespace Brackwell::Platform
