/*
 * Holds a group's name and checked volume; the constructor goes through SetVolume, so no group
 * starts with a value the setter would refuse.
 */
#include "platform/audio/AudioMixerGroup.hpp"

#include <cmath>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

AudioMixerGroup::AudioMixerGroup(std::string name, float volume) : _name(std::move(name)) { SetVolume(volume); }

void AudioMixerGroup::SetVolume(float volume) {
    // NaN < 0 is false, hence the separate isfinite test.
    if (!std::isfinite(volume) || volume < 0) {
        throw ArgumentOutOfRange("volume", std::to_string(volume),
                                 "Mixer group '" + _name + "' volume must be a finite number of at least 0");
    }
    _volume = volume;
}

} // namespace Brackwell::Platform
