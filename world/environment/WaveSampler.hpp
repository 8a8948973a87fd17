// The height of the water's waves at a point and a moment: a sum of sines
// along world x and along world z. With one sine each axis carries a single
// wave; with 2, 4 or 8 each axis averages that many sines whose positions and
// phases are spread by fixed offset tables, which breaks the regular pattern.
#pragma once

#include <array>

#include "platform/core/Math.hpp"

namespace Brackwell::Dockmere {

struct WaveSampler {
    static constexpr std::array<float, 8> PositionOffsetsX{1.00f, 0.73f, 1.31f, 0.57f, 1.67f, 0.89f, 1.13f, 0.41f};
    static constexpr std::array<float, 8> PositionOffsetsZ{1.00f, 1.19f, 0.61f, 1.43f, 0.79f, 1.57f, 0.47f, 0.97f};
    static constexpr std::array<float, 8> PhaseOffsetsX{1.00f, 1.37f, 0.67f, 1.11f, 0.53f, 1.73f, 0.83f, 1.29f};
    static constexpr std::array<float, 8> PhaseOffsetsZ{1.00f, 0.59f, 1.23f, 0.91f, 1.47f, 0.71f, 1.61f, 0.49f};

    float Frequency = 1.0f;
    // The wave height before HeightScale.
    float Height = 0.1f;
    float Speed = 1.0f;
    float HeightScale = 1.0f;
    // 1, 2, 4 or 8; any other count gives flat water.
    int SineCount = 1;

    float HeightAt(float x, float z, double gameTime) const;
    // The two halves of HeightAt: the waves along world x and along world z.
    // A grid that lies square to the world axes needs each only once per
    // column and per row.
    double HeightAlongX(float x, double gameTime) const;
    double HeightAlongZ(float z, double gameTime) const;
    float HeightAt(const Platform::Vector3& position, double gameTime) const {
        return HeightAt(position.x, position.z, gameTime);
    }
};

} // namespace Brackwell::Dockmere
