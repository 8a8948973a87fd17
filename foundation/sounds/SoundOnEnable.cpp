/*
 * Fetches the sound service at injection and asks it to play on each enable. Construct must
 * therefore run before OnEnable, which throws when the sound or the service is missing, naming the
 * game object.
 */
#include "foundation/sounds/SoundOnEnable.hpp"

#include "foundation/sounds/SoundService.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Resolver.hpp"

namespace Brackwell::Utils::Sounds {

void SoundOnEnable::Construct(Platform::Resolver& resolver) { _soundService = resolver.Resolve<SoundService>(); }

void SoundOnEnable::OnEnable() {
    if (!_sound) throw Platform::ArgumentNull("SoundOnEnable on '" + GetGameObject().Name() + "' names no sound");
    if (!_soundService) {
        throw Platform::InvalidOperation("SoundOnEnable on '" + GetGameObject().Name() + "' was enabled before injection");
    }
    _soundService->RequestSoundPlay(*_sound);
}

} // namespace Brackwell::Utils::Sounds
