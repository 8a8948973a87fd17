// Builds the navigation meshes of the surfaces under the navigation root and
// keeps them in step with the level: when an object marked with a
// WalkableGeometryNotifier is activated or deactivated after Run (an unlock
// opening new ground, a level object hidden again), the surface it lies
// under is rebuilt, and the engine's agents plan again over the new mesh. A
// surface that was inactive at Init is built the first time such an object
// under it becomes active with it.
#pragma once

#include <vector>

#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/navigation/NavMeshSurface.hpp"
#include "world/navigation/INavigationService.hpp"
#include "world/navigation/NavigationServiceParameters.hpp"
#include "world/navigation/WalkableGeometryNotifier.hpp"

namespace Brackwell::Dockmere::Gameplay::Navigation {

class NavigationService : public INavigationService, public Platform::IDisposable {
public:
    explicit NavigationService(NavigationServiceParameters parameters);
    DOCKMERE_INJECT(NavigationService, NavigationServiceParameters)
    ~NavigationService() override;

    // Collects the surfaces on the active objects under the root, in scene
    // order, and listens to the notifiers under it (active or not). Throws
    // ArgumentNull without a root, InvalidOperation when called twice.
    void Init() override;
    // Builds each collected surface, in order. Throws InvalidOperation
    // before Init or when called twice.
    void Run() override;
    // Stops listening; the meshes stay.
    void Dispose() override;

    std::vector<Platform::NavMeshSurface*> Surfaces() const;

private:
    void OnGeometryChanged(WalkableGeometryNotifier& notifier);
    bool IsCollected(const Platform::NavMeshSurface& surface) const;

    NavigationServiceParameters _parameters;
    std::vector<Platform::Handle<Platform::NavMeshSurface>> _surfaces;
    Platform::CompositeDisposable _subscriptions;
    bool _initialised = false;
    bool _running = false;
};

} // namespace Brackwell::Dockmere::Gameplay::Navigation
