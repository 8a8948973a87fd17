/*
 * Puts the navigation service into the scene's container, configured with the parameters read from
 * content.
 */
#include "world/navigation/NavigationInstaller.hpp"

#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/navigation/NavigationService.hpp"

namespace Brackwell::Dockmere::Gameplay::Navigation {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, NavigationInstaller, "NavigationInstaller");

void NavigationInstaller::InstallBindings(Container& container) {
    // Both interfaces lead to the same single instance, so disposing it through IDisposable ends
    // the subscriptions of the service that others use as INavigationService.
    container.Bind<NavigationService>().To<INavigationService, IDisposable>().AsSingle().WithArguments(_parameters);
}

template <class V>
void NavigationInstaller::Fields(V& v) {
    v.Required("Parameters", _parameters);
}

DOCKMERE_FIELDS(NavigationInstaller);

} // namespace Brackwell::Dockmere::Gameplay::Navigation
