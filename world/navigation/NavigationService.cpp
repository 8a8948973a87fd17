/*
 * Works in two steps, Init and then Run, each allowed once and guarded by its own flag. Init fills
 * the surface list and subscribes to the notifiers, Run makes the first builds, and from then on
 * OnGeometryChanged updates single surfaces. Surfaces are held by handle, so those that are gone
 * are skipped.
 */
#include "world/navigation/NavigationService.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/navigation/NavigationWorld.hpp"

namespace Brackwell::Dockmere::Gameplay::Navigation {

using namespace Brackwell::Platform;

NavigationService::NavigationService(NavigationServiceParameters parameters) : _parameters(std::move(parameters)) {}

// The subscriptions capture this, so they must end before the service does.
NavigationService::~NavigationService() { Dispose(); }

void NavigationService::Init() {
    if (_initialised) throw InvalidOperation("The navigation service is already initialised");
    GameObject* root = _parameters.NavigationRoot.Get();
    if (!root) throw ArgumentNull("NavigationRoot");
    // Set after the root check, so an Init that threw for a missing root can be called again.
    _initialised = true;
    for (auto* surface : root->GetComponentsInChildren<NavMeshSurface>(false)) _surfaces.emplace_back(surface);
    // Inactive notifiers are included because ground still locked at Init reports only when it is
    // shown later.
    for (auto* notifier : root->GetComponentsInChildren<WalkableGeometryNotifier>(true)) {
        _subscriptions.Add(notifier->OnActiveChanged().Subscribe(
            [this](WalkableGeometryNotifier& changed, bool) { OnGeometryChanged(changed); }));
    }
}

void NavigationService::Run() {
    if (!_initialised) throw InvalidOperation("The navigation service is not initialised");
    if (_running) throw InvalidOperation("The navigation service is already running");
    // Set before the builds, so a change reported while they run is not ignored.
    _running = true;
    for (const auto& handle : _surfaces) {
        if (auto* surface = handle.Get()) NavigationWorld::Of(surface->GetEngine()).Build(*surface);
    }
}

void NavigationService::Dispose() { _subscriptions.Dispose(); }

std::vector<NavMeshSurface*> NavigationService::Surfaces() const {
    std::vector<NavMeshSurface*> out;
    for (const auto& handle : _surfaces) {
        if (auto* surface = handle.Get()) out.push_back(surface);
    }
    return out;
}

bool NavigationService::IsCollected(const NavMeshSurface& surface) const {
    // A handle whose surface is gone yields null and never equals the address of a live one.
    return std::any_of(_surfaces.begin(), _surfaces.end(), [&](const auto& h) { return h.Get() == &surface; });
}

void NavigationService::OnGeometryChanged(WalkableGeometryNotifier& notifier) {
    // Before Run the first build takes every change in; while the scene is
    // being torn down nothing needs the mesh any more.
    if (!_running) return;
    GameObject& object = notifier.GetGameObject();
    if (object.IsDestroyRequested()) return;
    // Inactive parents are searched too, since a deactivation may have hidden the surface's own
    // object along with the notifier.
    auto* surface = object.GetComponentInParent<NavMeshSurface>(true);
    if (!surface || surface->GetGameObject().IsDestroyRequested()) return;
    auto& world = NavigationWorld::Of(surface->GetEngine());
    if (world.IsBuilt(*surface)) {
        world.Rebuild(*surface);
        return;
    }
    // A surface that was locked away at Init: build it once it is shown.
    if (!surface->GetGameObject().ActiveInHierarchy()) return;
    GameObject* root = _parameters.NavigationRoot.Get();
    bool underRoot = false;
    // The walk starts at the surface's own object, so a surface sitting on the root itself counts
    // as under it.
    for (GameObject* o = &surface->GetGameObject(); o; o = o->Parent()) underRoot = underRoot || o == root;
    if (!underRoot) return;
    world.Build(*surface);
    // Keeps each surface in the list once, however often it passes through here.
    if (!IsCollected(*surface)) _surfaces.emplace_back(surface);
}

} // namespace Brackwell::Dockmere::Gameplay::Navigation
