// The engine's navigation: one tiled Detour mesh built from the surfaces
// (NavMeshSurface), the queries over it, and the agents (NavMeshAgent), which
// it advances in FramePhase::Navigation. Building and rebuilding are
// synchronous: the queries see the new mesh as soon as the call returns, and
// agents keep their destinations and plan again over it.
#pragma once

#include "platform/core/FrameSystem.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/navigation/NavMeshPath.hpp"
#include "platform/navigation/NavMeshSurface.hpp"

class dtNavMesh;
class dtNavMeshQuery;

namespace Brackwell::Platform {

class Engine;
class NavMeshAgent;

struct NavMeshRaycastHit {
    // True when the cast stopped before reaching its end, or could not start.
    bool Blocked = false;
    // Where the cast stopped (its end when not blocked).
    Vector3 Position{0.0f};
    float Distance = 0.0f;
    Vector3 Normal{0.0f};
};

class NavigationWorld : public FrameSystem {
public:
    static constexpr FrameSystemSlot Slot = FrameSystemSlot::Navigation;
    // World units along x and z of one tile of the mesh.
    static constexpr float TileSize = 16.0f;

    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    // The engine's world (engine.System<NavigationWorld>()).
    static NavigationWorld& Of(Engine& engine);

    // Builds the surface's part of the mesh from the sources on the active
    // objects under it; a surface built before is rebuilt. Throws
    // InvalidOperation when the mesh would need more tiles than it holds.
    void Build(NavMeshSurface& surface);
    // Gathers the surface's sources again (an object under it was activated
    // or deactivated) and replaces the tiles its old and new geometry touch.
    void Rebuild(NavMeshSurface& surface);
    // Takes the surface's geometry out of the mesh.
    void Remove(NavMeshSurface& surface);
    bool IsBuilt(const NavMeshSurface& surface) const;
    bool HasMesh() const { return !_present.empty(); }

    // The mesh point nearest p within maxDistance, if any.
    std::optional<Vector3> SamplePosition(const Vector3& p, float maxDistance, int areaMask = NavMeshAllAreas) const;
    // A path between the mesh points nearest from and to; false (and an
    // invalid path) when either has no mesh near it.
    bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path,
                       int areaMask = NavMeshAllAreas) const;
    // Walks the mesh surface from `from` toward `to`. Blocked when the walk
    // ends before `to` (a border in the way) or no polygon lies near `from`.
    NavMeshRaycastHit Raycast(const Vector3& from, const Vector3& to, int areaMask = NavMeshAllAreas) const;
    // The nearest border point of the mesh around p (the polygon nearest p
    // within half-extents (2, 4, 2), then the nearest wall within 100).
    std::optional<Vector3> FindClosestEdge(const Vector3& p, int areaMask = NavMeshAllAreas) const;

    // Every polygon of the mesh as triangles of its detail mesh, three
    // points each, for drawing the mesh.
    std::vector<Vector3> DebugTriangles() const;

    // Advances every walking agent; the navigation phase calls it.
    void Update(float dt);
    // Agents that walk this frame (not stopped, not arrived, with a path).
    std::size_t WalkingAgentCount() const;

private:
    friend class NavMeshAgent;

    struct SurfaceGeometry {
        NavMeshBuildSettings Settings;
        std::vector<Vector3> Triangles;
        std::vector<unsigned char> Walkable; // one per triangle
        std::uint64_t Order = 0;
        bool Empty = true;
        Vector3 Min{0.0f};
        Vector3 Max{0.0f};
    };
    using TileKey = std::pair<int, int>;

    SurfaceGeometry Gather(NavMeshSurface& surface) const;
    std::set<TileKey> TilesOf(const SurfaceGeometry& geometry) const;
    void RebuildTiles(const std::set<TileKey>& tiles);
    void BuildTile(const TileKey& tile);
    void AfterMeshChange();

    // Agents.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void StartWalking(NavMeshAgent& agent);
    // The polygon nearest p within the half-extents, and the point on it.
    std::uint32_t Nearest(const Vector3& p, const Vector3& halfExtents, Vector3& point, bool* over = nullptr,
                          int areaMask = NavMeshAllAreas) const;
    // Plans from the start polygon to target; fills path and corridor.
    void PlanPath(std::uint32_t startRef, const Vector3& start, std::uint32_t endRef, const Vector3& end,
                  bool endOnMesh, int areaMask, NavMeshPath& path, std::vector<std::uint32_t>* corridor) const;
    // knownInside: the caller has just found p inside the polygon's outline.
    float HeightAt(std::uint32_t ref, const Vector3& p, float fallback, bool knownInside = false) const;
    bool PolygonContains(std::uint32_t ref, const Vector3& p) const;
    bool IsValidRef(std::uint32_t ref) const;

    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };

    Engine& _engine;
    std::unique_ptr<dtNavMesh, MeshDeleter> _mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
    std::map<const NavMeshSurface*, std::pair<Handle<NavMeshSurface>, SurfaceGeometry>> _surfaces;
    std::uint64_t _nextOrder = 1;
    std::set<TileKey> _present;
    // Per tile slot, per polygon: its height when flat, else NaN.
    std::vector<std::vector<float>> _flatHeights;

    std::vector<Handle<NavMeshAgent>> _agents;
    std::vector<Handle<NavMeshAgent>> _walking;
    Disposable _phase;
};

} // namespace Brackwell::Platform
