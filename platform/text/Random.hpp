// The game's seedable random source. One instance, Shared(), is the engine's
// random service; tests and the headless runner seed it for repeatable runs.
#pragma once

#include <cstdint>
#include <random>

namespace Brackwell::Platform {

class Random {
public:
    // Seeded from the clock.
    Random();
    explicit Random(std::uint32_t seed) : _engine(seed) {}

    static Random& Shared();

    void SetSeed(std::uint32_t seed) { _engine.seed(seed); }
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform between the bounds, both included; the bounds may come in either order.
    float Range(float a, float b);
    // Uniform in [a, b); a when a == b. With a > b, uniform in (b, a].
    int Range(int a, int b);

private:
    std::uint32_t Below(std::uint32_t bound);
    std::mt19937 _engine;
};

} // namespace Brackwell::Platform
