// Where the sound service puts its audio sources and which mixer groups it routes them to.
#pragma once

#include <memory>

#include "platform/audio/AudioMixerGroup.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Utils::Sounds {

struct SoundServiceParams {
    // The scene object that carries the created sources.
    Platform::Handle<Platform::GameObject> CommonAudioSourceRoot;
    std::shared_ptr<Platform::AudioMixerGroup> DefaultAudioMixerGroup;
    // Music goes here while a tempo speed-up is requested.
    std::shared_ptr<Platform::AudioMixerGroup> TempoSpeedUpAudioMixerGroup;
};

} // namespace Brackwell::Utils::Sounds
