#include "world/environment/WavesView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/RenderColor.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, WavesView, "WavesView");

void WavesView::SetMesh(WaterGridMesh mesh, const WaveSampler& sampler) {
    for (auto& tile : _tiles) {
        if (GameObject* o = tile.Object.Get()) Destroy(*o);
    }
    _tiles.clear();
    _places.clear();
    _tilesSeenAt.reset();
    _sampler = sampler;
    _alongX.clear();
    _alongZ.clear();
    // The kept position parts belong to the old sampler's frequency.
    _wavesX = {};
    _wavesZ = {};

    const int tilesX = std::min(mesh.SizeX, MaxTilesPerAxis);
    const int tilesZ = std::min(mesh.SizeZ, MaxTilesPerAxis);
    const float tileX = static_cast<float>(mesh.SizeX) / tilesX;
    const float tileZ = static_cast<float>(mesh.SizeZ) / tilesZ;
    _alongX.resize(static_cast<std::size_t>(std::max(tilesX, 0)));
    _alongZ.resize(static_cast<std::size_t>(std::max(tilesZ, 0)));
    // The centres of the first row's tiles, and of the first column's.
    _columnCentres.clear();
    _rowCentres.clear();
    for (int x = 0; x < tilesX; ++x) _columnCentres.emplace_back((x + 0.5f) * tileX, 0.0f, 0.5f * tileZ);
    for (int z = 0; z < tilesZ; ++z) _rowCentres.emplace_back(0.5f * tileX, 0.0f, (z + 0.5f) * tileZ);
    GameObject& self = GetGameObject();
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            GameObject& o = GetEngine().CreateObject("WaterTile", &self);
            const Vector3 local((x + 0.5f) * tileX, 0.0f, (z + 0.5f) * tileZ);
            o.GetTransform().SetLocalPosition(local);
            o.GetTransform().SetLocalScale({tileX, 1.0f, tileZ});
            o.AddComponent<ShapeRenderer>(RenderShape::Plane, ToVec4(_colour));
            _tiles.push_back({Handle<GameObject>(&o), local});
            _places.push_back(&o.GetTransform());
        }
    }
    _mesh = std::move(mesh);
    _moving = true;
    Update();
}

void WavesView::Update() {
    if (!_moving) return;
    Engine& engine = GetEngine();
    const double time = engine.GetTime().GameTime();
    Transform& self = GetGameObject().GetTransform();
    if (_tilesSeenAt != engine.StructureVersion()) {
        for (std::size_t i = 0; i < _tiles.size(); ++i) {
            GameObject* o = _tiles[i].Object.Get();
            _places[i] = o ? &o->GetTransform() : nullptr;
        }
        _tilesSeenAt = engine.StructureVersion();
    }
    // Heights are sampled at the tile's world centre so neighbouring water
    // pieces agree, then applied along the view's own up. A view square to
    // the world keeps each column at one world x and each row at one world z,
    // so the waves along each axis are worked out once per column and row.
    const Quaternion rotation = self.Rotation();
    const bool square = std::abs(std::abs(rotation.w) - 1.0f) < 1e-6f;
    if (!square) {
        for (std::size_t i = 0; i < _tiles.size(); ++i) {
            if (!_places[i]) continue;
            const Vector3& local = _tiles[i].Local;
            const float height = _sampler.HeightAt(self.TransformPoint(local), time);
            _places[i]->SetLocalPosition({local.x, height, local.z});
        }
        return;
    }
    _pointsX.resize(_columnCentres.size());
    _pointsZ.resize(_rowCentres.size());
    for (std::size_t i = 0; i < _columnCentres.size(); ++i) _pointsX[i] = self.TransformPoint(_columnCentres[i]).x;
    for (std::size_t i = 0; i < _rowCentres.size(); ++i) _pointsZ[i] = self.TransformPoint(_rowCentres[i]).z;
    SampleAxis(_wavesX, _pointsX, WaveSampler::PositionOffsetsX, WaveSampler::PhaseOffsetsX, time, _alongX);
    SampleAxis(_wavesZ, _pointsZ, WaveSampler::PositionOffsetsZ, WaveSampler::PhaseOffsetsZ, time, _alongZ);
    // Tiles were made row by row; a tile's centre is its column's x and its row's z.
    const std::size_t columns = _columnCentres.size();
    for (std::size_t row = 0; row < _rowCentres.size(); ++row) {
        const double alongZ = _alongZ[row];
        const float z = _rowCentres[row].z;
        Transform* const* places = _places.data() + row * columns;
        for (std::size_t column = 0; column < columns; ++column) {
            if (!places[column]) continue;
            places[column]->SetLocalPosition({_columnCentres[column].x, static_cast<float>(_alongX[column] + alongZ), z});
        }
    }
}

void WavesView::SampleAxis(AxisWaves& axis, const std::vector<float>& points, const std::array<float, 8>& positions,
                           const std::array<float, 8>& phases, double time, std::vector<double>& heights) const {
    heights.assign(points.size(), 0.0);
    const int n = _sampler.SineCount;
    // The sampler's own rule: one plain sine, or the average of 2, 4 or 8
    // spread ones; any other count is flat water.
    if (n != 1 && n != 2 && n != 4 && n != 8) return;
    const auto waves = static_cast<std::size_t>(n);
    const double f = _sampler.Frequency;
    if (axis.Points.size() != points.size()) {
        axis.Points.assign(points.size(), 0.0f);
        axis.Sin.assign(points.size() * waves, 0.0);
        axis.Cos.assign(points.size() * waves, 1.0);
        // Forces every point's parts to be worked out below.
        for (std::size_t i = 0; i < points.size(); ++i) axis.Points[i] = points[i] + 1.0f;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (axis.Points[i] == points[i]) continue;
        axis.Points[i] = points[i];
        for (std::size_t k = 0; k < waves; ++k) {
            const double position = n == 1 ? points[i] * f : points[i] * f * positions[k];
            axis.Sin[i * waves + k] = std::sin(position);
            axis.Cos[i * waves + k] = std::cos(position);
        }
    }
    const double t = time * _sampler.Speed;
    std::array<double, 8> sinT{};
    std::array<double, 8> cosT{};
    for (std::size_t k = 0; k < waves; ++k) {
        const double phase = n == 1 ? t : t * phases[k];
        sinT[k] = std::sin(phase);
        cosT[k] = std::cos(phase);
    }
    const double h = static_cast<double>(_sampler.Height) * _sampler.HeightScale;
    for (std::size_t i = 0; i < points.size(); ++i) {
        double sum = 0.0;
        // sin(a + b) = sin a cos b + cos a sin b
        for (std::size_t k = 0; k < waves; ++k) sum += axis.Sin[i * waves + k] * cosT[k] + axis.Cos[i * waves + k] * sinT[k];
        heights[i] = h * (sum / n);
    }
}

template <class V>
void WavesView::Fields(V& v) {
    v.Field("ShouldGenerateMesh", _shouldGenerateMesh)
        .Field("WaveFrequency", _waveFrequency)
        .Field("WaveHeight", _waveHeight)
        .Field("WaveSpeed", _waveSpeed)
        .Field("Color", _colour);
}

DOCKMERE_FIELDS(WavesView);

} // namespace Brackwell::Dockmere
