#include "world/environment/WaveSampler.hpp"

#include <cmath>

namespace Brackwell::Dockmere {

float WaveSampler::HeightAt(float x, float z, double gameTime) const {
    const double h = static_cast<double>(Height) * HeightScale;
    const double t = gameTime * Speed;
    const double f = Frequency;
    if (SineCount == 1) return static_cast<float>(h * std::sin(x * f + t) + h * std::sin(z * f + t));
    if (SineCount != 2 && SineCount != 4 && SineCount != 8) return 0.0f;
    double sumX = 0, sumZ = 0;
    for (int k = 0; k < SineCount; ++k) {
        sumX += std::sin(x * f * PositionOffsetsX[k] + t * PhaseOffsetsX[k]);
        sumZ += std::sin(z * f * PositionOffsetsZ[k] + t * PhaseOffsetsZ[k]);
    }
    return static_cast<float>(h * (sumX / SineCount) + h * (sumZ / SineCount));
}

} // namespace Brackwell::Dockmere
