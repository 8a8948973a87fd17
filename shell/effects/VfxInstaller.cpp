/*
 * Reads the scene's effect playlist and pool as required fields and hands both to the container as
 * constructor arguments of the effects service.
 */
#include "shell/effects/VfxInstaller.hpp"

#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/effects/VfxService.hpp"

namespace Brackwell::Brinewisp::Vfx {

DOCKMERE_REGISTER(Component, VfxInstaller, "VfxInstaller");

template <class V>
void VfxInstaller::Fields(V& v) {
    v.Field("Playlist", _playlist, Platform::FieldRule::Required())
        .Field("Pool", _pool, Platform::FieldRule::Required());
}

DOCKMERE_FIELDS(VfxInstaller);

void VfxInstaller::InstallBindings(Platform::Container& container) {
    // One instance serves its own type, the base service and IDisposable, so disposing through the
    // container ends the plays of that same service.
    container.Bind<VfxService>()
        .ToSelfAnd<VfxServiceBase, Platform::IDisposable>()
        .AsSingle()
        .WithArguments(_playlist, _pool);
}

} // namespace Brackwell::Brinewisp::Vfx
