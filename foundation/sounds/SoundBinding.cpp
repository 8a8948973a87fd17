/*
 * Picks the clip for one play from the caller's random source, or an empty clip without variants.
 */
#include "foundation/sounds/SoundBinding.hpp"

namespace Brackwell::Utils::Sounds {

Platform::AudioClip SoundBinding::GetClip(Platform::Random& random) const {
    if (_clips.empty()) return {};
    return _clips[static_cast<std::size_t>(random.Range(0, static_cast<int>(_clips.size())))];
}

} // namespace Brackwell::Utils::Sounds
