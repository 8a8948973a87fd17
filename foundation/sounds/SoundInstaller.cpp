#include "foundation/sounds/SoundInstaller.hpp"

#include "foundation/sounds/SoundService.hpp"
#include "platform/di/Container.hpp"

namespace Brackwell::Utils::Sounds {

void SoundInstaller::InstallBindings(Platform::Container& container) {
    container.Bind<SoundService>()
        .ToSelfAnd<Platform::IDisposable>()
        .FromFactory([sounds = _sounds, playlist = _playlist, params = _params](Platform::Resolver& resolver) {
            return std::make_shared<SoundService>(playlist, sounds, params, resolver.Resolve<Prefs::IPrefsService>());
        })
        .AsSingle();
}

} // namespace Brackwell::Utils::Sounds
