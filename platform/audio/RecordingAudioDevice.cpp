/*
 * Logs the calls that create, destroy or change a source while SilentAudioDevice supplies the
 * behaviour. Each override calls the base first and then appends an AudioCall, with the fields its
 * kind needs filled in by the override. Calls filters that log by kind, so a test can check what
 * was asked of the device and in which order.
 */
#include "platform/audio/RecordingAudioDevice.hpp"

namespace Brackwell::Platform {

std::string_view ToString(AudioCallKind kind) {
    switch (kind) {
    case AudioCallKind::CreateSource: return "CreateSource";
    case AudioCallKind::DestroySource: return "DestroySource";
    case AudioCallKind::Play: return "Play";
    case AudioCallKind::PlayOneShot: return "PlayOneShot";
    case AudioCallKind::Stop: return "Stop";
    case AudioCallKind::SetMuted: return "SetMuted";
    case AudioCallKind::SetLevel: return "SetLevel";
    case AudioCallKind::SetGroup: return "SetGroup";
    }
    // Reached only by a value outside the enumerators listed above.
    return "?";
}

// Recorded after the base accepted the call, so a call on an unknown source
// fails without leaving a record behind.
AudioCall& RecordingAudioDevice::Record(AudioCallKind kind, AudioSourceId source) {
    // Callers fill in the returned entry straight away, before another call is appended.
    AudioCall& call = _calls.emplace_back();
    call.Kind = kind;
    call.Source = SourceName(source);
    return call;
}

AudioSourceId RecordingAudioDevice::CreateSource(std::string_view name) {
    AudioSourceId id = SilentAudioDevice::CreateSource(name);
    Record(AudioCallKind::CreateSource, id);
    return id;
}

void RecordingAudioDevice::DestroySource(AudioSourceId source) {
    // The name is fetched while the id is still valid, and the entry is built by hand because
    // Record would look the name up after the source is gone.
    std::string name = SourceName(source);
    SilentAudioDevice::DestroySource(source);
    AudioCall& call = _calls.emplace_back();
    call.Kind = AudioCallKind::DestroySource;
    call.Source = std::move(name);
}

void RecordingAudioDevice::Play(AudioSourceId source, const AudioClip& clip, float level, bool loop) {
    SilentAudioDevice::Play(source, clip, level, loop);
    AudioCall& c = Record(AudioCallKind::Play, source);
    // Playing no clip is recorded with an empty clip name.
    c.Clip = clip.Name();
    // This is the level as passed in, without the group's volume or mute applied.
    c.Level = level;
    c.Loop = loop;
}

void RecordingAudioDevice::PlayOneShot(AudioSourceId source, const AudioClip& clip, float level) {
    SilentAudioDevice::PlayOneShot(source, clip, level);
    AudioCall& c = Record(AudioCallKind::PlayOneShot, source);
    c.Clip = clip.Name();
    c.Level = level;
}

void RecordingAudioDevice::Stop(AudioSourceId source) {
    SilentAudioDevice::Stop(source);
    Record(AudioCallKind::Stop, source);
}

void RecordingAudioDevice::SetMuted(AudioSourceId source, bool muted) {
    SilentAudioDevice::SetMuted(source, muted);
    Record(AudioCallKind::SetMuted, source).Muted = muted;
}

void RecordingAudioDevice::SetLevel(AudioSourceId source, float level) {
    SilentAudioDevice::SetLevel(source, level);
    Record(AudioCallKind::SetLevel, source).Level = level;
}

void RecordingAudioDevice::SetGroup(AudioSourceId source, std::shared_ptr<const AudioMixerGroup> group) {
    // Copied before the group is moved into the base call; a null group is recorded as an empty
    // name.
    std::string name = group ? group->Name() : std::string();
    SilentAudioDevice::SetGroup(source, std::move(group));
    Record(AudioCallKind::SetGroup, source).Group = std::move(name);
}

// Returns copies in the order the calls were made, so a result does not change when more calls are
// recorded.
std::vector<AudioCall> RecordingAudioDevice::Calls(AudioCallKind kind) const {
    std::vector<AudioCall> out;
    for (const auto& c : _calls) {
        if (c.Kind == kind) out.push_back(c);
    }
    return out;
}

} // namespace Brackwell::Platform
