// One entry of the sound list: the id, which source plays it, loop, volume and
// the clip variants, one chosen at random per play.
#pragma once

#include <memory>
#include <vector>

#include "foundation/sounds/AudioSourceType.hpp"
#include "foundation/sounds/SoundId.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/text/Random.hpp"

namespace Brackwell::Utils::Sounds {

class SoundBinding {
public:
    SoundBinding() = default;
    SoundBinding(std::shared_ptr<SoundId> id, AudioSourceType commonSourceType, bool loop, float volume,
                 std::vector<Platform::AudioClip> clips)
        : _id(std::move(id)), _commonSourceType(commonSourceType), _loop(loop), _volume(volume),
          _clips(std::move(clips)) {}

    const std::shared_ptr<SoundId>& Id() const { return _id; }
    AudioSourceType CommonSourceType() const { return _commonSourceType; }
    bool Loop() const { return _loop; }
    float Volume() const { return _volume; }
    const std::vector<Platform::AudioClip>& Clips() const { return _clips; }

    // A uniformly random clip of the list; no clip (invalid) when the list is empty.
    Platform::AudioClip GetClip(Platform::Random& random) const;

private:
    std::shared_ptr<SoundId> _id;
    AudioSourceType _commonSourceType = AudioSourceType::None;
    bool _loop = false;
    float _volume = 1.0f;
    std::vector<Platform::AudioClip> _clips;
};

} // namespace Brackwell::Utils::Sounds
