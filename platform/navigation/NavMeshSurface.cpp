/*
 * Passes a surface's build, removal and state query on to the engine's NavigationWorld, and holds
 * the settings to build with. The world copies those settings during a build, so a change to them
 * takes effect at the next BuildNavMesh().
 */
#include "platform/navigation/NavMeshSurface.hpp"

#include "platform/core/Engine.hpp"
#include "platform/navigation/NavigationWorld.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, NavMeshSurface, "NavMeshSurface");

template <class V>
void NavMeshSurface::Fields(V& v) {
    v.Field("AgentRadius", _settings.AgentRadius, FieldRule::AtLeast(0))
        .Field("AgentHeight", _settings.AgentHeight, FieldRule::Above(0))
        .Field("AgentMaxClimb", _settings.AgentMaxClimb, FieldRule::AtLeast(0))
        .Field("AgentMaxSlope", _settings.AgentMaxSlope, FieldRule::AtLeast(0))
        .Field("CellSize", _settings.CellSize, FieldRule::Above(0))
        .Field("CellHeight", _settings.CellHeight, FieldRule::Above(0));
}

DOCKMERE_FIELDS(NavMeshSurface);

void NavMeshSurface::BuildNavMesh() { NavigationWorld::Of(GetEngine()).Build(*this); }

bool NavMeshSurface::IsBuilt() const { return NavigationWorld::Of(GetEngine()).IsBuilt(*this); }

void NavMeshSurface::OnDestroy() {
    NavigationWorld& world = NavigationWorld::Of(GetEngine());
    // Removal rebuilds the tiles the surface reached, so neighbours sharing them keep their own
    // floor.
    if (world.IsBuilt(*this)) world.Remove(*this);
}

} // namespace Brackwell::Platform
