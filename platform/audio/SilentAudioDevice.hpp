// The output used when no sound device can open, and the base of the test
// recorder: it plays nothing but keeps every sound's state and clock, so
// IsPlaying ends after a clip's length as Update(dt) advances time.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/IAudioDevice.hpp"

namespace Brackwell::Platform {

// One sound that would be heard now.
struct AudioVoiceInfo {
    std::string Clip;
    bool OneShot = false;
    bool Loop = false;
    // The level it was played at (the main sound follows SetLevel).
    float Level = 0;
    // What would reach the output: 0 while muted, else Level times the group volume.
    float Audible = 0;
    double Elapsed = 0;
};

class SilentAudioDevice : public IAudioDevice {
public:
    std::string_view Name() const override { return "silent"; }

    AudioSourceId CreateSource(std::string_view name) override;
    void DestroySource(AudioSourceId source) override;
    void Play(AudioSourceId source, const AudioClip& clip, float level, bool loop) override;
    void PlayOneShot(AudioSourceId source, const AudioClip& clip, float level) override;
    void Stop(AudioSourceId source) override;
    void SetMuted(AudioSourceId source, bool muted) override;
    void SetLevel(AudioSourceId source, float level) override;
    void SetGroup(AudioSourceId source, std::shared_ptr<const AudioMixerGroup> group) override;
    bool IsPlaying(AudioSourceId source) const override;
    int PlayingOneShots(AudioSourceId source) const override;
    // Negative times fail with ArgumentOutOfRange.
    void Update(double deltaSeconds) override;

    // The source's sounds now: the main sound first, then one-shots in start order.
    std::vector<AudioVoiceInfo> Voices(AudioSourceId source) const;
    bool IsMuted(AudioSourceId source) const;
    std::size_t SourceCount() const { return _sources.size(); }

protected:
    const std::string& SourceName(AudioSourceId source) const;

private:
    struct Voice {
        AudioClip Clip;
        float Level = 0;
        bool Loop = false;
        double Elapsed = 0;
    };
    struct Source {
        std::string Name;
        bool Muted = false;
        std::shared_ptr<const AudioMixerGroup> Group;
        std::vector<Voice> Main; // zero or one
        std::vector<Voice> OneShots;
    };
    Source& Get(AudioSourceId source);
    const Source& Get(AudioSourceId source) const;

    AudioSourceId _nextId = 1;
    std::map<AudioSourceId, Source> _sources;
};

} // namespace Brackwell::Platform
