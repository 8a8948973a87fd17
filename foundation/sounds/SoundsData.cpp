/*
 * Looks a binding up by a linear scan; the returned pointer points into the list itself.
 */
#include "foundation/sounds/SoundsData.hpp"

namespace Brackwell::Utils::Sounds {

const SoundBinding* SoundsData::GetSound(const SoundId& id) const {
    for (const auto& sound : _sounds) {
        if (id.Equals(sound.Id().get())) return &sound;
    }
    return nullptr;
}

} // namespace Brackwell::Utils::Sounds
