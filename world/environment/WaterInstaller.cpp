/*
 * Binds one shared WavesService, reachable by its own type and both interfaces, and passes it the
 * arguments read from content. Those fields must be read before InstallBindings runs, or the
 * defaults are passed.
 */
#include "world/environment/WaterInstaller.hpp"

#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/environment/WavesService.hpp"

namespace Brackwell::Dockmere {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, WaterInstaller, "WaterInstaller");

void WaterInstaller::InstallBindings(Container& container) {
    container.Bind<WavesService>().ToSelfAnd<IWavesService, IDisposable>().AsSingle().WithArguments(_args);
}

template <class V>
void WaterInstaller::Fields(V& v) {
    v.Required("Args", _args);
}

DOCKMERE_FIELDS(WaterInstaller);

} // namespace Brackwell::Dockmere
