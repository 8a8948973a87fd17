/*
 * Builds one tiled navigation mesh from the surfaces' geometry with Recast, answers path, height
 * and ray queries on it with Detour, and moves the walking agents. Build() and Remove() update the
 * stored geometry, rebuild the tiles concerned and then run AfterMeshChange(), which puts agents
 * back on valid polygons and lets them plan again. Update(), called in the navigation phase, steps
 * the agents on the _walking list, which StartWalking() fills. Polygon references die with their
 * tile, so one kept across a rebuild has to pass IsValidRef() before use.
 */
#include "platform/navigation/NavigationWorld.hpp"

#include "platform/core/FrameSystemCatalog.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/navigation/NavMeshSource.hpp"

namespace Brackwell::Platform {

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "agents keep polygon references as 32-bit ids");

namespace {

constexpr int MaxTiles = 1024;        // 10 tile bits
constexpr int MaxPolysPerTile = 4096; // 12 polygon bits, leaving 10 salt bits
// Caps the polygons of a route and also its corners; a route cut off here ends short of its target
// and comes out Partial.
constexpr int MaxCorridor = 1024;
constexpr int QueryNodes = 4096;
const Vector3 QueryExtents{2.0f, 4.0f, 2.0f};

// The longest destination search: beyond it SetDestination fails.
const Vector3 FarExtents{50.0f, 50.0f, 50.0f};

dtQueryFilter MakeFilter(int areaMask) {
    dtQueryFilter filter;
    // NavMeshAllAreas is -1, which the mask turns into 65535, all sixteen flag bits. A polygon
    // with no flag set passes no filter, whatever the mask.
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    filter.setExcludeFlags(0);
    return filter;
}

// Recast objects must go back through Recast's own free functions; with these deleters BuildTile()
// can return early or throw between stages without leaking them.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Tests the outline in plan view only: the height of p plays no part, so a point on the storey
// above counts as inside.
bool Contains(const dtMeshTile& tile, const dtPoly& poly, const Vector3& p) {
    float verts[DT_VERTS_PER_POLYGON * 3];
    const int n = poly.vertCount;
    for (int i = 0; i < n; ++i) dtVcopy(&verts[i * 3], &tile.verts[poly.verts[i] * 3]);
    return dtPointInPolygon(&p.x, verts, n);
}

// The height of a ground polygon whose outline and detail points all lie at
// one height, which is then the height anywhere on it.
std::optional<float> FlatHeight(const dtMeshTile& tile, const dtPoly& poly) {
    if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount == 0) return std::nullopt;
    const float h = tile.verts[poly.verts[0] * 3 + 1];
    for (int i = 1; i < poly.vertCount; ++i) {
        if (tile.verts[poly.verts[i] * 3 + 1] != h) return std::nullopt;
    }
    // Detail meshes run parallel to polygons, so poly has to be an element of tile.polys and not a
    // copy, or the subtraction gives no index.
    const dtPolyDetail& detail = tile.detailMeshes[&poly - tile.polys];
    for (unsigned i = 0; i < detail.vertCount; ++i) {
        if (tile.detailVerts[(detail.vertBase + i) * 3 + 1] != h) return std::nullopt;
    }
    return h;
}

} // namespace

void NavigationWorld::MeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void NavigationWorld::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

DOCKMERE_FRAME_SYSTEM(NavigationWorld);

NavigationWorld::NavigationWorld(Engine& engine) : _engine(engine) {
    _mesh.reset(dtAllocNavMesh());
    // The grid starts at the world origin, so tile (x, z) begins at x * TileSize and z * TileSize;
    // TilesOf() and BuildTile() rely on it.
    dtNavMeshParams params{};
    params.orig[0] = params.orig[1] = params.orig[2] = 0.0f;
    params.tileWidth = TileSize;
    params.tileHeight = TileSize;
    params.maxTiles = MaxTiles;
    params.maxPolys = MaxPolysPerTile;
    if (!_mesh || dtStatusFailed(_mesh->init(&params))) throw InvalidOperation("The navigation mesh could not be set up");
    _query.reset(dtAllocNavMeshQuery());
    if (!_query || dtStatusFailed(_query->init(_mesh.get(), QueryNodes))) {
        throw InvalidOperation("The navigation query could not be set up");
    }
    _phase = engine.Loop().AddCallback(FramePhase::Navigation, "Navigation",
                                       [this] { Update(_engine.GetTime().DeltaTime()); });
}

NavigationWorld::~NavigationWorld() = default;

NavigationWorld& NavigationWorld::Of(Engine& engine) { return engine.System<NavigationWorld>(); }

// ---- Building ----

NavigationWorld::SurfaceGeometry NavigationWorld::Gather(NavMeshSurface& surface) const {
    SurfaceGeometry geometry;
    geometry.Settings = surface.Settings();
    for (NavMeshSource* source : surface.GetGameObject().GetComponentsInChildren<NavMeshSource>(false)) {
        if (!source->Enabled()) continue;
        const std::size_t before = geometry.Triangles.size();
        source->AppendWorldTriangles(geometry.Triangles);
        const std::size_t added = (geometry.Triangles.size() - before) / 3;
        // One flag per triangle, parallel to Triangles: a box adds 36 points and 12 flags, and
        // BuildTile() reads points t * 3 to t * 3 + 2 for flag t.
        geometry.Walkable.insert(geometry.Walkable.end(), added, source->Walkable() ? 1 : 0);
    }
    geometry.Empty = geometry.Triangles.empty();
    if (!geometry.Empty) {
        geometry.Min = geometry.Max = geometry.Triangles.front();
        for (const Vector3& v : geometry.Triangles) {
            geometry.Min = glm::min(geometry.Min, v);
            geometry.Max = glm::max(geometry.Max, v);
        }
    }
    return geometry;
}

std::set<NavigationWorld::TileKey> NavigationWorld::TilesOf(const SurfaceGeometry& geometry) const {
    std::set<TileKey> tiles;
    if (geometry.Empty) return tiles;
    // A tile's build reaches a border beyond its edge, so geometry near an edge touches the neighbour too.
    const float margin = geometry.Settings.AgentRadius + 4.0f * geometry.Settings.CellSize;
    // With radius 0.5 and cells of 0.2 the margin is 1.3, enough for a border of 3 + 3 cells, 1.2.
    // Flooring matters for negative coordinates: a quotient of -0.5 belongs to tile -1, where a
    // bare cast would give 0.
    const int x0 = static_cast<int>(std::floor((geometry.Min.x - margin) / TileSize));
    const int x1 = static_cast<int>(std::floor((geometry.Max.x + margin) / TileSize));
    const int z0 = static_cast<int>(std::floor((geometry.Min.z - margin) / TileSize));
    const int z1 = static_cast<int>(std::floor((geometry.Max.z + margin) / TileSize));
    for (int x = x0; x <= x1; ++x) {
        for (int z = z0; z <= z1; ++z) tiles.emplace(x, z);
    }
    return tiles;
}

void NavigationWorld::Build(NavMeshSurface& surface) { Rebuild(surface); }

// Stores a snapshot of the geometry, which later tile rebuilds read instead of the sources, so a
// moved source shows up only after its surface is built again.
void NavigationWorld::Rebuild(NavMeshSurface& surface) {
    SurfaceGeometry geometry = Gather(surface);
    std::set<TileKey> tiles = TilesOf(geometry);
    auto it = _surfaces.find(&surface);
    if (it != _surfaces.end()) {
        // The tiles of the previous build are rebuilt too, so floor that has moved away disappears
        // there. The old order is kept, so a rebuild does not change which surface leads a shared
        // tile.
        for (const TileKey& key : TilesOf(it->second.second)) tiles.insert(key);
        geometry.Order = it->second.second.Order;
        it->second.second = std::move(geometry);
    } else {
        geometry.Order = _nextOrder++;
        _surfaces.emplace(&surface, std::make_pair(Handle<NavMeshSurface>(surface), std::move(geometry)));
    }
    RebuildTiles(tiles);
}

void NavigationWorld::Remove(NavMeshSurface& surface) {
    auto it = _surfaces.find(&surface);
    if (it == _surfaces.end()) return;
    // Worked out before the entry goes, and the tiles rebuilt after it, so that BuildTile() no
    // longer finds this geometry.
    const std::set<TileKey> tiles = TilesOf(it->second.second);
    _surfaces.erase(it);
    RebuildTiles(tiles);
}

bool NavigationWorld::IsBuilt(const NavMeshSurface& surface) const { return _surfaces.count(&surface) > 0; }

void NavigationWorld::RebuildTiles(const std::set<TileKey>& tiles) {
    if (tiles.empty()) return;
    std::size_t wanted = _present.size();
    // Counts tiles held plus new ones before the first tile is touched: with 1020 present and 6
    // new, 1026 exceeds 1024 and the mesh stays as it was. A listed tile may turn out empty, so
    // this is an upper bound.
    for (const TileKey& key : tiles) wanted += _present.count(key) ? 0 : 1;
    if (wanted > static_cast<std::size_t>(MaxTiles)) {
        throw InvalidOperation("The navigation mesh would need " + std::to_string(wanted) + " tiles; it holds " +
                               std::to_string(MaxTiles));
    }
    for (const TileKey& key : tiles) BuildTile(key);
    // Once, after the last tile: planning between tiles would run over a mesh with holes.
    AfterMeshChange();
}

// Runs Recast's stages from triangles to polygons for one tile and adds the result to the mesh.
// The old tile goes first, since Detour refuses a second one at the same place; the early returns
// for a tile without floor then leave it empty.
void NavigationWorld::BuildTile(const TileKey& key) {
    if (_present.erase(key)) {
        const dtTileRef old = _mesh->getTileRefAt(key.first, key.second, 0);
        if (old) _mesh->removeTile(old, nullptr, nullptr);
    }

    const float tileMinX = static_cast<float>(key.first) * TileSize;
    const float tileMinZ = static_cast<float>(key.second) * TileSize;

    // The tile takes the settings of the earliest built surface whose geometry reaches it.
    const SurfaceGeometry* lead = nullptr;
    std::vector<const SurfaceGeometry*> inputs;
    for (auto& [identity, entry] : _surfaces) {
        const SurfaceGeometry& g = entry.second;
        if (g.Empty || !TilesOf(g).count(key)) continue;
        inputs.push_back(&g);
        if (!lead || g.Order < lead->Order) lead = &g;
    }
    if (!lead) return;
    const NavMeshBuildSettings& s = lead->Settings;

    rcConfig cfg{};
    // A whole number of cells has to fill a tile, so the cell size is adjusted: if TileSize were
    // 32, a wish of 0.3 would give 107 cells of about 0.299.
    const int cellsPerTile = std::max(8, static_cast<int>(std::lround(TileSize / std::max(0.01f, s.CellSize))));
    cfg.cs = TileSize / static_cast<float>(cellsPerTile);
    cfg.ch = std::max(0.01f, s.CellHeight);
    cfg.walkableSlopeAngle = s.AgentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding errs on the strict side:
    // height 2 with cells of 0.1 gives 20, climb 0.4 gives 4, radius 0.5 with cells of 0.2 gives
    // 3.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.AgentHeight / cfg.ch)));
    cfg.walkableClimb = std::max(0, static_cast<int>(std::floor(s.AgentMaxClimb / cfg.ch)));
    cfg.walkableRadius = std::max(0, static_cast<int>(std::ceil(s.AgentRadius / cfg.cs)));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are in cells: isolated regions under 64 cells are dropped, which is 2.56 square units
    // with cells of 0.2, and regions under 400 are merged into neighbours where possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = cellsPerTile;
    // Without this ring, erosion would take the tile's edge for a wall and pull the floor back
    // from it, leaving a gap to the next tile.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + 2 * cfg.borderSize;
    cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;

    float minY = FLT_MAX;
    float maxY = -FLT_MAX;
    for (const SurfaceGeometry* g : inputs) {
        minY = std::min(minY, g->Min.y);
        maxY = std::max(maxY, g->Max.y);
    }
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = tileMinX - border;
    cfg.bmin[1] = minY - 1.0f;
    cfg.bmin[2] = tileMinZ - border;
    cfg.bmax[0] = tileMinX + TileSize + border;
    cfg.bmax[1] = maxY + s.AgentHeight + 1.0f;
    cfg.bmax[2] = tileMinZ + TileSize + border;

    rcContext context(false);
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        throw InvalidOperation("A navigation tile's heightfield could not be made");
    }

    // Triangles as Recast wants them, each marked walkable by the slope of its face (either side up).
    const float walkableY = std::cos(glm::radians(s.AgentMaxSlope));
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (const SurfaceGeometry* g : inputs) {
        for (std::size_t t = 0; t < g->Walkable.size(); ++t) {
            const Vector3& a = g->Triangles[t * 3];
            const Vector3& b = g->Triangles[t * 3 + 1];
            const Vector3& c = g->Triangles[t * 3 + 2];
            const float lo[2] = {std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z})};
            const float hi[2] = {std::max({a.x, b.x, c.x}), std::max({a.z, b.z, c.z})};
            if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] || lo[1] > cfg.bmax[2]) continue;
            const Vector3 n = glm::cross(b - a, c - a);
            const float len = glm::length(n);
            // A triangle without area has no normal, and the slope test below divides by its
            // length.
            if (len <= 0.0f) continue;
            // The normal's vertical share is the cosine of the slope: a 30 degree ramp gives
            // 0.866, above the 0.707 of a 45 degree limit. The small tolerance keeps a face that
            // lies exactly on the limit.
            const bool flat = std::abs(n.y) / len >= walkableY - 1e-6f;
            const int base = static_cast<int>(verts.size() / 3);
            for (const Vector3* v : {&a, &b, &c}) {
                verts.push_back(v->x);
                verts.push_back(v->y);
                verts.push_back(v->z);
            }
            // Recast wants counter-clockwise triangles seen from above for its
            // own tests; the order does not matter to rasterising.
            tris.push_back(base);
            tris.push_back(base + 1);
            tris.push_back(base + 2);
            // Steep and non-walkable faces are still rasterised, as they have to block the space
            // they fill.
            areas.push_back(g->Walkable[t] && flat ? RC_WALKABLE_AREA : RC_NULL_AREA);
        }
    }
    if (tris.empty()) return;
    if (!rcRasterizeTriangles(&context, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb)) {
        throw InvalidOperation("A navigation tile's geometry could not be rasterised");
    }
    // The order counts: first low obstacles such as kerbs become walkable, then spans beside a
    // drop deeper than the climb are taken out, then those without enough headroom.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        throw InvalidOperation("A navigation tile's compact heightfield could not be made");
    }
    solid.reset();
    // Erosion keeps the floor the agent's radius away from walls, so an agent can be planned for
    // as a point. Regions grow from the distance field, which has to be built before them.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&context, *chf) ||
        !rcBuildRegions(&context, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
        throw InvalidOperation("A navigation tile's regions could not be made");
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        throw InvalidOperation("A navigation tile's contours could not be made");
    }
    if (contours->nconts == 0) return;
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        throw InvalidOperation("A navigation tile's polygons could not be made");
    }
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&context, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                                         *dmesh)) {
        throw InvalidOperation("A navigation tile's detail mesh could not be made");
    }
    if (pmesh->npolys == 0) return;
    if (pmesh->npolys > MaxPolysPerTile) throw InvalidOperation("A navigation tile has too many polygons");
    // Makes the tile visible to queries: Recast leaves the flags at 0, which the filter from
    // MakeFilter() never passes.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? NavMeshWalkableArea : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    params.walkableHeight = s.AgentHeight;
    params.walkableRadius = s.AgentRadius;
    params.walkableClimb = s.AgentMaxClimb;
    params.tileX = key.first;
    params.tileY = key.second;
    params.tileLayer = 0;
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) throw InvalidOperation("A navigation tile could not be made");
    // On success the flag hands data to the mesh, which frees it with the tile; on failure it
    // still belongs to this function.
    if (dtStatusFailed(_mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        throw InvalidOperation("A navigation tile could not be added to the mesh");
    }
    _present.insert(key);
    // Which polygons are flat, kept by tile slot: agents ask for heights on
    // them every frame. A slot taken by a new tile gets its table here.
    const dtMeshTile* tile = _mesh->getTileAt(key.first, key.second, 0);
    if (tile && tile->header) {
        const unsigned slot = _mesh->decodePolyIdTile(_mesh->getPolyRefBase(tile));
        if (_flatHeights.size() <= slot) _flatHeights.resize(slot + 1);
        std::vector<float>& heights = _flatHeights[slot];
        // NaN marks a polygon that is not flat, which HeightAt() reads as a call for the detail
        // search. Filling the whole table also wipes what an earlier tile left in the slot.
        heights.assign(static_cast<std::size_t>(tile->header->polyCount), std::numeric_limits<float>::quiet_NaN());
        for (int i = 0; i < tile->header->polyCount; ++i) {
            if (const auto h = FlatHeight(*tile, tile->polys[i])) heights[static_cast<std::size_t>(i)] = *h;
        }
    }
}

void NavigationWorld::AfterMeshChange() {
    // Agents on polygons that went are put on the nearest point of the new
    // mesh; agents still heading somewhere plan again over it.
    for (auto& handle : _agents) {
        NavMeshAgent* agent = handle.Get();
        if (!agent) continue;
        // Removing a tile changes the salt of its slot, so references into it fail this test even
        // when a new tile sits there.
        if (!IsValidRef(agent->_polyRef)) {
            Vector3 point;
            const Vector3 at = agent->GetTransform().Position();
            agent->_polyRef = Nearest(at, QueryExtents, point);
            if (agent->_polyRef) agent->WritePosition(point);
        }
        if (!agent->_hasDestination) continue;
        // An agent at the end of a Partial path plans again, since the new mesh may take it
        // closer. One on the way does so even if its own polygon survived, because its corridor
        // may cross a rebuilt tile.
        const bool arrived = agent->_path.Status == NavMeshPathStatus::Complete && agent->_remaining == 0.0f;
        if (!arrived) agent->Plan();
    }
}

// ---- Queries ----

std::uint32_t NavigationWorld::Nearest(const Vector3& p, const Vector3& halfExtents, Vector3& point, bool* over,
                                       int areaMask) const {
    const dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef ref = 0;
    float nearest[3] = {p.x, p.y, p.z};
    bool isOver = false;
    if (dtStatusFailed(_query->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, nearest, &isOver))) return 0;
    // Detour reports success with reference 0 when the box holds no polygon; point then keeps the
    // caller's value.
    if (!ref) return 0;
    point = Vector3(nearest[0], nearest[1], nearest[2]);
    if (over) *over = isOver;
    return ref;
}

bool NavigationWorld::IsValidRef(std::uint32_t ref) const { return ref != 0 && _mesh->isValidPolyRef(ref); }

float NavigationWorld::HeightAt(std::uint32_t ref, const Vector3& p, float fallback, bool knownInside) const {
    // Most of a harbour's floor is flat, and agents ask every frame: a flat
    // polygon answers without the search of its detail triangles, with the
    // same result (the height where the point lies over it, else fallback).
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(_mesh->getTileAndPolyByRef(ref, &tile, &poly))) return fallback;
    const unsigned tileIndex = _mesh->decodePolyIdTile(ref);
    const unsigned polyIndex = _mesh->decodePolyIdPoly(ref);
    // Three cases: a number in the table is the flat height, NaN leaves flat empty and leads to
    // the detail search, and a polygon outside the table is examined on the spot.
    std::optional<float> flat;
    if (tileIndex < _flatHeights.size() && polyIndex < _flatHeights[tileIndex].size()) {
        const float h = _flatHeights[tileIndex][polyIndex];
        if (!std::isnan(h)) flat = h;
    } else {
        flat = FlatHeight(*tile, *poly);
    }
    if (flat) {
        // knownInside saves the outline test, so pass true only after PolygonContains() accepted
        // the same reference and point.
        return std::isfinite(p.x) && std::isfinite(p.z) && (knownInside || Contains(*tile, *poly, p)) ? *flat : fallback;
    }
    float h = fallback;
    if (dtStatusFailed(_query->getPolyHeight(ref, &p.x, &h))) return fallback;
    return h;
}

bool NavigationWorld::PolygonContains(std::uint32_t ref, const Vector3& p) const {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(_mesh->getTileAndPolyByRef(ref, &tile, &poly))) return false;
    return Contains(*tile, *poly, p);
}

std::optional<Vector3> NavigationWorld::SamplePosition(const Vector3& p, float maxDistance, int areaMask) const {
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (!(maxDistance > 0)) return std::nullopt;
    Vector3 point;
    if (!Nearest(p, Vector3(maxDistance), point, nullptr, areaMask)) return std::nullopt;
    // The search covers a box, not a ball: for a distance of 2 its corners lie about 3.46 away.
    if (glm::distance(point, p) > maxDistance) return std::nullopt;
    return point;
}

void NavigationWorld::PlanPath(std::uint32_t startRef, const Vector3& start, std::uint32_t endRef, const Vector3& end,
                               bool endOnMesh, int areaMask, NavMeshPath& path,
                               std::vector<std::uint32_t>* corridor) const {
    // Cleared at once, so the early returns below leave the path Invalid and the corridor empty.
    path.Clear();
    if (corridor) corridor->clear();
    const dtQueryFilter filter = MakeFilter(areaMask);
    std::vector<dtPolyRef> polys(MaxCorridor);
    int count = 0;
    // A target that cannot be reached is no failure for Detour: the route then ends at the closest
    // polygon the search reached, so the last polygon differs from endRef.
    if (dtStatusFailed(_query->findPath(startRef, endRef, &start.x, &end.x, &filter, polys.data(), &count, MaxCorridor)) ||
        count == 0) {
        return;
    }
    float target[3] = {end.x, end.y, end.z};
    if (polys[static_cast<std::size_t>(count - 1)] != endRef) {
        // Partial: walk to the point of the last reachable polygon nearest the target.
        _query->closestPointOnPoly(polys[static_cast<std::size_t>(count - 1)], &end.x, target, nullptr);
    }
    std::vector<float> straight(MaxCorridor * 3);
    std::vector<dtPolyRef> straightRefs(MaxCorridor);
    int corners = 0;
    if (dtStatusFailed(_query->findStraightPath(&start.x, target, polys.data(), count, straight.data(), nullptr,
                                                straightRefs.data(), &corners, MaxCorridor)) ||
        corners == 0) {
        return;
    }
    path.Corners.reserve(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i) {
        Vector3 c(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
        // Detour gives the final corner the reference 0, so the route's last polygon stands in for
        // it. The height then comes from the detail mesh, as straight paths follow the coarser
        // polygon edges.
        const dtPolyRef ref = i + 1 < corners ? straightRefs[static_cast<std::size_t>(i)]
                                              : polys[static_cast<std::size_t>(count - 1)];
        if (ref) c.y = HeightAt(ref, c, c.y);
        path.Corners.push_back(c);
    }
    // With endOnMesh false, end is itself a substitute, so arriving there still counts as Partial.
    // The tolerance of 0.0101 absorbs small differences from the height lookup.
    const bool reached = endOnMesh && glm::distance(path.Corners.back(), end) <= 0.01f + 1e-4f;
    path.Status = reached ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    if (corridor) corridor->assign(polys.begin(), polys.begin() + count);
}

// Both ends have to lie within QueryExtents of the mesh; there is no wider search as in the
// agent's own planning. A Partial path also returns true, so look at Status where arrival matters.
bool NavigationWorld::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path, int areaMask) const {
    path.Clear();
    Vector3 start;
    Vector3 end;
    const std::uint32_t startRef = Nearest(from, QueryExtents, start, nullptr, areaMask);
    const std::uint32_t endRef = Nearest(to, QueryExtents, end, nullptr, areaMask);
    if (!startRef || !endRef) return false;
    PlanPath(startRef, start, endRef, end, true, areaMask, path, nullptr);
    return path.Status != NavMeshPathStatus::Invalid;
}

NavMeshRaycastHit NavigationWorld::Raycast(const Vector3& from, const Vector3& to, int areaMask) const {
    NavMeshRaycastHit hit;
    hit.Position = from;
    Vector3 start;
    const std::uint32_t startRef = Nearest(from, QueryExtents, start, nullptr, areaMask);
    if (!startRef) {
        hit.Blocked = true;
        return hit;
    }
    const dtQueryFilter filter = MakeFilter(areaMask);
    dtRaycastHit result{};
    if (dtStatusFailed(_query->raycast(startRef, &start.x, &to.x, &filter, 0, &result))) {
        hit.Blocked = true;
        hit.Position = start;
        return hit;
    }
    // t is the fraction of the way covered: from x 0 to x 10, a t of 0.25 puts the hit at 2.5. Its
    // height is interpolated on the straight line, not looked up on the mesh.
    if (result.t < 1.0f) {
        hit.Blocked = true;
        hit.Position = start + (to - start) * result.t;
        hit.Normal = Vector3(result.hitNormal[0], result.hitNormal[1], result.hitNormal[2]);
    } else {
        hit.Position = to;
    }
    hit.Distance = glm::distance(start, hit.Position);
    return hit;
}

std::optional<Vector3> NavigationWorld::FindClosestEdge(const Vector3& p, int areaMask) const {
    Vector3 start;
    const std::uint32_t ref = Nearest(p, QueryExtents, start, nullptr, areaMask);
    if (!ref) return std::nullopt;
    const dtQueryFilter filter = MakeFilter(areaMask);
    constexpr float radius = 100.0f;
    float distance = 0;
    float hitPos[3];
    float hitNormal[3];
    if (dtStatusFailed(_query->findDistanceToWall(ref, &start.x, radius, &filter, &distance, hitPos, hitNormal))) {
        return std::nullopt;
    }
    // Detour returns the radius itself when it meets no wall, and hitPos then holds no usable
    // point.
    if (distance >= radius) return std::nullopt;
    return Vector3(hitPos[0], hitPos[1], hitPos[2]);
}

std::vector<Vector3> NavigationWorld::DebugTriangles() const {
    std::vector<Vector3> out;
    const dtNavMesh& mesh = *_mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            const dtPolyDetail& detail = tile->detailMeshes[p];
            for (int j = 0; j < detail.triCount; ++j) {
                const unsigned char* tri = &tile->detailTris[(detail.triBase + j) * 4];
                for (int k = 0; k < 3; ++k) {
                    // Indices below vertCount name outline vertices, the rest extra detail
                    // vertices: with 4 outline vertices, index 5 is detail vertex vertBase + 1.
                    // The fourth byte of each triangle holds edge flags and is passed over.
                    const float* v = tri[k] < poly.vertCount
                                         ? &tile->verts[poly.verts[tri[k]] * 3]
                                         : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
                    out.emplace_back(v[0], v[1], v[2]);
                }
            }
        }
    }
    return out;
}

// ---- Agents ----

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    _agents.emplace_back(agent);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    const Handle<NavMeshAgent> handle(agent);
    std::erase_if(_agents, [&](const Handle<NavMeshAgent>& h) { return !h || h == handle; });
    std::erase_if(_walking, [&](const Handle<NavMeshAgent>& h) { return !h || h == handle; });
}

void NavigationWorld::StartWalking(NavMeshAgent& agent) {
    // The flag keeps an agent from entering the list twice, which would move it twice a frame.
    if (agent._walking) return;
    agent._walking = true;
    _walking.emplace_back(agent);
}

// Compacts the list in place while stepping it: kept never passes i, so no unread entry is
// overwritten, and the order stays the same.
void NavigationWorld::Update(float dt) {
    if (_walking.empty()) return;
    // Agents that start walking during the step join next frame.
    const std::size_t count = _walking.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        NavMeshAgent* agent = _walking[i].Get();
        if (!agent) continue;
        if (agent->_walking && agent->Advance(dt)) {
            _walking[kept++] = _walking[i];
        } else {
            agent->_walking = false;
        }
    }
    // Newcomers close up behind those kept: with 3 stepped, 1 of them finished and 2 new, entries
    // 3 and 4 move to 2 and 3 and the size becomes 4.
    for (std::size_t i = count; i < _walking.size(); ++i) _walking[kept++] = _walking[i];
    _walking.resize(kept);
}

// An agent stopped since the last Update() is still on the list, so it is left out here.
std::size_t NavigationWorld::WalkingAgentCount() const {
    return static_cast<std::size_t>(std::count_if(_walking.begin(), _walking.end(), [](const Handle<NavMeshAgent>& h) {
        const NavMeshAgent* a = h.Get();
        return a && a->_walking && !a->_isStopped;
    }));
}

} // namespace Brackwell::Platform
