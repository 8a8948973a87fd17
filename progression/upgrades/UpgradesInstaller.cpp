/*
 * Reads the service arguments from content and binds UpgradesService as a single instance,
 * reachable both as itself and as IDisposable.
 */
#include "progression/upgrades/UpgradesInstaller.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "progression/upgrades/UpgradesService.hpp"

namespace Brackwell::Brinewisp::Upgrades {

DOCKMERE_REGISTER(Component, UpgradesInstaller, "UpgradesInstaller");

template <class V>
void UpgradesInstaller::Fields(V& v) {
    v.Required("Args", _args);
}

DOCKMERE_FIELDS(UpgradesInstaller);

void UpgradesInstaller::InstallBindings(Platform::Container& container) {
    // Checked again here, so an installer whose arguments were not filled in fails while binding,
    // with the argument named, before any service is built.
    if (!_args.Root) throw Platform::ArgumentNull("Args.Root");
    if (!_args.RequiredConsumableId) throw Platform::ArgumentNull("Args.RequiredConsumableId");
    container.Bind<UpgradesService>().ToSelfAnd<Platform::IDisposable>().AsSingle().WithArguments(_args);
}

} // namespace Brackwell::Brinewisp::Upgrades
