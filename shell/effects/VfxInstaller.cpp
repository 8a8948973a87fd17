#include "shell/effects/VfxInstaller.hpp"

#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/effects/VfxService.hpp"

namespace Brackwell::Brinewisp::Vfx {

DOCKMERE_COMPONENT(VfxInstaller, "VfxInstaller");

template <class V>
void VfxInstaller::Fields(V& v) {
    v.Field("Playlist", _playlist, Platform::FieldRule::Required())
        .Field("Pool", _pool, Platform::FieldRule::Required());
}

DOCKMERE_FIELDS(VfxInstaller);

void VfxInstaller::InstallBindings(Platform::Container& container) {
    container.Bind<VfxService>()
        .ToSelfAnd<VfxServiceBase, Platform::IDisposable>()
        .FromFactory([playlist = _playlist, pool = _pool](Platform::Resolver&) {
            return std::make_shared<VfxService>(playlist, pool);
        })
        .AsSingle();
}

} // namespace Brackwell::Brinewisp::Vfx
