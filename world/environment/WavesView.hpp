// The water surface of the gameplay scene, placed by the waves service. A
// view that generates its mesh is given the grid (WaterGridMesh) and the wave
// sampler, and shows the grid as flat tiles whose heights follow the waves
// every frame. Tiles are coarser than the grid once it is wide, so the cost
// per frame stays at most MaxTilesPerAxis² transforms. The wave parameters
// (frequency, height before scaling, speed) are the view's own fields.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "world/environment/WaterGridMesh.hpp"
#include "world/environment/WaveSampler.hpp"

namespace Brackwell::Dockmere {

class WavesView : public Platform::ComponentBase<WavesView> {
public:
    static constexpr int MaxTilesPerAxis = 24;

    WavesView() = default;
    // A copy takes the fields only; its grid and tiles are made for it.
    WavesView(const WavesView& other)
        : ComponentBase(other), _shouldGenerateMesh(other._shouldGenerateMesh), _waveFrequency(other._waveFrequency),
          _waveHeight(other._waveHeight), _waveSpeed(other._waveSpeed), _colour(other._colour) {}

    bool ShouldGenerateMesh() const { return _shouldGenerateMesh; }
    float WaveFrequency() const { return _waveFrequency; }
    float WaveHeight() const { return _waveHeight; }
    float WaveSpeed() const { return _waveSpeed; }

    // Takes the generated grid and starts moving its tiles with the sampler.
    void SetMesh(WaterGridMesh mesh, const WaveSampler& sampler);
    const WaterGridMesh* Mesh() const { return _mesh ? &*_mesh : nullptr; }
    // Leaves the tiles where they are.
    void StopWaves() { _moving = false; }
    std::size_t TileCount() const { return _tiles.size(); }

    void Update() override;

    // "ShouldGenerateMesh", "WaveFrequency", "WaveHeight", "WaveSpeed", "Color".
    template <class V>
    void Fields(V& v);

private:
    struct Tile {
        Platform::Handle<Platform::GameObject> Object;
        // The tile's centre in the view's local xz plane.
        Platform::Vector3 Local{0.0f};
    };

    bool _shouldGenerateMesh = true;
    float _waveFrequency = 0.5f;
    float _waveHeight = 0.15f;
    float _waveSpeed = 1.0f;
    Platform::Color _colour{0.15f, 0.45f, 0.75f, 1.0f};

    // Run-time state, not copied into a placed view.
    std::optional<WaterGridMesh> _mesh;
    WaveSampler _sampler;
    // Row by row, as many per row as there are columns.
    std::vector<Tile> _tiles;
    // Per tile, its object's transform, or null once the object is gone; set
    // from the handles again whenever _tilesSeenAt is behind the engine.
    std::vector<Platform::Transform*> _places;
    // The waves along one world axis at the columns' (or rows') points. Each
    // sine is sin(position part + time part); the position parts stay put
    // while the view does, so their sines and cosines are kept per point and
    // a frame needs one sine and cosine per wave, not one per point and wave.
    struct AxisWaves {
        std::vector<float> Points;
        // Point-major: [point * SineCount + wave].
        std::vector<double> Sin;
        std::vector<double> Cos;
    };
    // Fills heights from the points now (re-working the kept parts of any
    // point that moved), as the sampler's HeightAlongX or HeightAlongZ would.
    void SampleAxis(AxisWaves& axis, const std::vector<float>& points, const std::array<float, 8>& positions,
                    const std::array<float, 8>& phases, double time, std::vector<double>& heights) const;

    // Per column and per row: the wave along world x and along world z.
    std::vector<double> _alongX;
    std::vector<double> _alongZ;
    AxisWaves _wavesX;
    AxisWaves _wavesZ;
    // Local centres of the tiles in the first row (one per column) and in
    // the first column (one per row), and those points along world x and z now.
    std::vector<Platform::Vector3> _columnCentres;
    std::vector<Platform::Vector3> _rowCentres;
    std::vector<float> _pointsX;
    std::vector<float> _pointsZ;
    bool _moving = false;
    // The engine's structure version when _places was last set from the
    // handles. No object is freed without that version changing, so while it
    // holds, a tile found alive then is alive still: the frame moves the
    // water without looking every tile's handle up.
    std::optional<std::uint64_t> _tilesSeenAt;
};

} // namespace Brackwell::Dockmere
