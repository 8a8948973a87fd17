/*
 * Evaluates both axes through one helper that differs only in its offset tables, then adds them,
 * so the total can reach twice the scaled height.
 */
#include "world/environment/WaveSampler.hpp"

#include <cmath>

namespace Brackwell::Dockmere {

namespace {

template <std::size_t N>
double Axis(const WaveSampler& w, float p, double gameTime, const std::array<float, N>& positions,
            const std::array<float, N>& phases) {
    const double h = static_cast<double>(w.Height) * w.HeightScale;
    const double t = gameTime * w.Speed;
    const double f = w.Frequency;
    if (w.SineCount == 1) return h * std::sin(p * f + t);
    // Also keeps k inside the eight-entry tables and the divisor above zero.
    if (w.SineCount != 2 && w.SineCount != 4 && w.SineCount != 8) return 0.0;
    double sum = 0;
    for (int k = 0; k < w.SineCount; ++k) sum += std::sin(p * f * positions[k] + t * phases[k]);
    // Averaging keeps the axis within ±h. With default settings but two sines, x=2 at time 0 gives
    // 0.1·(sin 2 + sin 1.46)/2, about 0.095.
    return h * (sum / w.SineCount);
}

} // namespace

double WaveSampler::HeightAlongX(float x, double gameTime) const {
    return Axis(*this, x, gameTime, PositionOffsetsX, PhaseOffsetsX);
}

double WaveSampler::HeightAlongZ(float z, double gameTime) const {
    return Axis(*this, z, gameTime, PositionOffsetsZ, PhaseOffsetsZ);
}

float WaveSampler::HeightAt(float x, float z, double gameTime) const {
    return static_cast<float>(HeightAlongX(x, gameTime) + HeightAlongZ(z, gameTime));
}

} // namespace Brackwell::Dockmere
