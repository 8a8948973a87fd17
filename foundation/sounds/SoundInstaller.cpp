/*
 * Binds the sound service as a single instance, also reachable as IDisposable, and passes it the
 * three values held here.
 */
#include "foundation/sounds/SoundInstaller.hpp"

#include "foundation/sounds/SoundService.hpp"
#include "platform/di/Container.hpp"

namespace Brackwell::Utils::Sounds {

void SoundInstaller::InstallBindings(Platform::Container& container) {
    container.Bind<SoundService>()
        .ToSelfAnd<Platform::IDisposable>()
        .AsSingle()
        .WithArguments(_playlist, _sounds, _params);
}

} // namespace Brackwell::Utils::Sounds
