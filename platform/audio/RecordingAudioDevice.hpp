// The headless test device: keeps the silent device's clock and state, and
// records every call made on it (Update excepted) in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SilentAudioDevice.hpp"

namespace Brackwell::Platform {

enum class AudioCallKind { CreateSource, DestroySource, Play, PlayOneShot, Stop, SetMuted, SetLevel, SetGroup };

std::string_view ToString(AudioCallKind kind);

struct AudioCall {
    AudioCallKind Kind = AudioCallKind::CreateSource;
    std::string Source;
    // Play and PlayOneShot: the clip's name, empty for no clip.
    std::string Clip;
    // Play, PlayOneShot, SetLevel: the level asked for (a one-shot's effective level).
    float Level = 0;
    bool Loop = false;
    bool Muted = false;
    // SetGroup: the group's name, empty for none.
    std::string Group;
};

class RecordingAudioDevice : public SilentAudioDevice {
public:
    std::string_view Name() const override { return "recording"; }

    AudioSourceId CreateSource(std::string_view name) override;
    void DestroySource(AudioSourceId source) override;
    void Play(AudioSourceId source, const AudioClip& clip, float level, bool loop) override;
    void PlayOneShot(AudioSourceId source, const AudioClip& clip, float level) override;
    void Stop(AudioSourceId source) override;
    void SetMuted(AudioSourceId source, bool muted) override;
    void SetLevel(AudioSourceId source, float level) override;
    void SetGroup(AudioSourceId source, std::shared_ptr<const AudioMixerGroup> group) override;

    const std::vector<AudioCall>& Calls() const { return _calls; }
    std::vector<AudioCall> Calls(AudioCallKind kind) const;
    void ClearCalls() { _calls.clear(); }

private:
    AudioCall& Record(AudioCallKind kind, AudioSourceId source);
    std::vector<AudioCall> _calls;
};

} // namespace Brackwell::Platform
