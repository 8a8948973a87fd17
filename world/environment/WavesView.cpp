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
    _sampler = sampler;
    _alongX.clear();
    _alongZ.clear();

    const int tilesX = std::min(mesh.SizeX, MaxTilesPerAxis);
    const int tilesZ = std::min(mesh.SizeZ, MaxTilesPerAxis);
    const float tileX = static_cast<float>(mesh.SizeX) / tilesX;
    const float tileZ = static_cast<float>(mesh.SizeZ) / tilesZ;
    _alongX.resize(static_cast<std::size_t>(std::max(tilesX, 0)));
    _alongZ.resize(static_cast<std::size_t>(std::max(tilesZ, 0)));
    GameObject& self = GetGameObject();
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            GameObject& o = GetEngine().CreateObject("WaterTile", &self);
            const Vector3 local((x + 0.5f) * tileX, 0.0f, (z + 0.5f) * tileZ);
            o.GetTransform().SetLocalPosition(local);
            o.GetTransform().SetLocalScale({tileX, 1.0f, tileZ});
            o.AddComponent<ShapeRenderer>(RenderShape::Plane, ToVec4(_colour));
            _tiles.push_back({Handle<GameObject>(&o), local, x, z});
        }
    }
    _mesh = std::move(mesh);
    _moving = true;
    Update();
}

void WavesView::Update() {
    if (!_moving) return;
    const double time = GetEngine().GetTime().GameTime();
    Transform& self = GetGameObject().GetTransform();
    // Heights are sampled at the tile's world centre so neighbouring water
    // pieces agree, then applied along the view's own up. A view square to
    // the world keeps each column at one world x and each row at one world z,
    // so the waves along each axis are worked out once per column and row.
    const Quaternion rotation = self.Rotation();
    const bool square = std::abs(std::abs(rotation.w) - 1.0f) < 1e-6f;
    if (square) {
        for (const auto& tile : _tiles) {
            if (tile.Row == 0) _alongX[static_cast<std::size_t>(tile.Column)] = _sampler.HeightAlongX(self.TransformPoint(tile.Local).x, time);
            if (tile.Column == 0) _alongZ[static_cast<std::size_t>(tile.Row)] = _sampler.HeightAlongZ(self.TransformPoint(tile.Local).z, time);
        }
    }
    for (auto& tile : _tiles) {
        GameObject* o = tile.Object.Get();
        if (!o) continue;
        const float height = square ? static_cast<float>(_alongX[static_cast<std::size_t>(tile.Column)] +
                                                         _alongZ[static_cast<std::size_t>(tile.Row)])
                                    : _sampler.HeightAt(self.TransformPoint(tile.Local), time);
        o->GetTransform().SetLocalPosition({tile.Local.x, height, tile.Local.z});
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
