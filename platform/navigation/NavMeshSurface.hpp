// A navigation surface: the root under which navigation geometry
// (NavMeshSource) is gathered, with the agent dimensions and cell sizes its
// part of the mesh is built for. Building is explicit (the world layer's
// navigation service decides when); every built surface goes into the one
// tiled mesh of the engine's NavigationWorld, so touching surfaces connect.
#pragma once

#include "platform/core/ComponentBase.hpp"

namespace Brackwell::Platform {

struct NavMeshBuildSettings {
    float AgentRadius = 0.5f;
    float AgentHeight = 2.0f;
    float AgentMaxClimb = 0.4f;
    float AgentMaxSlope = 45.0f; // degrees
    float CellSize = 0.2f;
    float CellHeight = 0.1f;
};

class NavMeshSurface : public ComponentBase<NavMeshSurface> {
public:
    NavMeshSurface() = default;
    explicit NavMeshSurface(const NavMeshBuildSettings& settings) : _settings(settings) {}

    const NavMeshBuildSettings& Settings() const { return _settings; }
    void SetSettings(const NavMeshBuildSettings& settings) { _settings = settings; }

    // Gathers the sources on the active objects under this one and builds
    // (or, when built before, replaces) this surface's part of the mesh.
    void BuildNavMesh();
    bool IsBuilt() const;

    // Leaving the world takes the surface's geometry out of the mesh.
    void OnDestroy() override;

    // "AgentRadius", "AgentHeight", "AgentMaxClimb", "AgentMaxSlope", "CellSize", "CellHeight".
    template <class V>
    void Fields(V& v);

private:
    NavMeshBuildSettings _settings;
};

} // namespace Brackwell::Platform
