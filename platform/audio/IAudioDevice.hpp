// What an audio source needs from the sound output: sources identified by id,
// a main sound per source (play/stop/loop), overlapping one-shots, mute, level
// and mixer group. Devices run on the main thread and advance on Update(dt).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixerGroup.hpp"

namespace Brackwell::Platform {

using AudioSourceId = std::uint64_t;

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // "sdl-mixer", "silent", "recording": which output this is, for logs.
    virtual std::string_view Name() const = 0;

    // Calls with an id the device did not hand out (or already destroyed) fail with KeyNotFound.
    virtual AudioSourceId CreateSource(std::string_view name) = 0;
    // Stops everything the source plays.
    virtual void DestroySource(AudioSourceId source) = 0;

    // Starts the clip from its beginning as the source's main sound, replacing
    // the one before; with no clip the main sound just stops.
    virtual void Play(AudioSourceId source, const AudioClip& clip, float level, bool loop) = 0;
    // Plays the clip once at a level fixed for its whole run, overlapping the
    // main sound and earlier one-shots.
    virtual void PlayOneShot(AudioSourceId source, const AudioClip& clip, float level) = 0;
    // Stops the main sound and the source's one-shots.
    virtual void Stop(AudioSourceId source) = 0;
    // Silences (or restores) everything the source plays, including one-shots
    // already playing; muted sounds keep running.
    virtual void SetMuted(AudioSourceId source, bool muted) = 0;
    // The main sound's level; one-shots keep the level they started with.
    virtual void SetLevel(AudioSourceId source, float level) = 0;
    // Null routes straight to the output. The group's volume scales the source.
    virtual void SetGroup(AudioSourceId source, std::shared_ptr<const AudioMixerGroup> group) = 0;

    // Whether the main sound is still playing.
    virtual bool IsPlaying(AudioSourceId source) const = 0;
    virtual int PlayingOneShots(AudioSourceId source) const = 0;

    // Once per frame with the real (unscaled) frame time: advances the device's
    // clock where it keeps one, and applies group volume changes.
    virtual void Update(double deltaSeconds) = 0;
};

} // namespace Brackwell::Platform
