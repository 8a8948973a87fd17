/*
 * Simulates playback by counting the seconds each voice has run. Time moves only in Update, which
 * wraps looping voices and removes finished ones, so IsPlaying and PlayingOneShots need only look
 * at what is left in the lists. Mute and group volume leave the clock alone and come in when
 * Voices works out what would be heard.
 */
#include "platform/audio/SilentAudioDevice.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

SilentAudioDevice::Source& SilentAudioDevice::Get(AudioSourceId source) {
    auto it = _sources.find(source);
    if (it == _sources.end()) throw KeyNotFound("Unknown audio source id " + std::to_string(source));
    return it->second;
}

const SilentAudioDevice::Source& SilentAudioDevice::Get(AudioSourceId source) const {
    // The non-const lookup changes nothing, so both versions share one search and one error.
    return const_cast<SilentAudioDevice*>(this)->Get(source);
}

const std::string& SilentAudioDevice::SourceName(AudioSourceId source) const { return Get(source).Name; }

AudioSourceId SilentAudioDevice::CreateSource(std::string_view name) {
    AudioSourceId id = _nextId++;
    _sources[id].Name = std::string(name);
    return id;
}

void SilentAudioDevice::DestroySource(AudioSourceId source) {
    // Called for its exception, since erase would silently accept an unknown id.
    Get(source);
    _sources.erase(source);
}

void SilentAudioDevice::Play(AudioSourceId source, const AudioClip& clip, float level, bool loop) {
    Source& s = Get(source);
    // Cleared before the clip is checked, so playing an empty clip still ends the current sound.
    s.Main.clear();
    // A clip without length has nothing to play, looped or not.
    if (clip && clip.Length() > 0) s.Main.push_back({clip, level, loop, 0});
}

void SilentAudioDevice::PlayOneShot(AudioSourceId source, const AudioClip& clip, float level) {
    Source& s = Get(source);
    if (clip && clip.Length() > 0) s.OneShots.push_back({clip, level, false, 0});
}

void SilentAudioDevice::Stop(AudioSourceId source) {
    Source& s = Get(source);
    s.Main.clear();
    s.OneShots.clear();
}

void SilentAudioDevice::SetMuted(AudioSourceId source, bool muted) { Get(source).Muted = muted; }

void SilentAudioDevice::SetLevel(AudioSourceId source, float level) {
    // With no main sound the level is dropped, and one-shots keep theirs.
    for (Voice& v : Get(source).Main) v.Level = level;
}

void SilentAudioDevice::SetGroup(AudioSourceId source, std::shared_ptr<const AudioMixerGroup> group) {
    Get(source).Group = std::move(group);
}

bool SilentAudioDevice::IsPlaying(AudioSourceId source) const { return !Get(source).Main.empty(); }

int SilentAudioDevice::PlayingOneShots(AudioSourceId source) const { return int(Get(source).OneShots.size()); }

void SilentAudioDevice::Update(double deltaSeconds) {
    // NaN would pass a plain "< 0" test and then stay in the elapsed times.
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0) {
        throw ArgumentOutOfRange("deltaSeconds", std::to_string(deltaSeconds),
                                 "Audio time can only advance by a finite, non-negative step");
    }
    auto advance = [deltaSeconds](std::vector<Voice>& voices) {
        for (Voice& v : voices) {
            v.Elapsed += deltaSeconds;
            // Keeps the remainder, so loops hold their phase: a 2 second loop at 1.5 moved on by 1
            // lands at 0.5. A step of several lengths works too, and the length is above zero
            // because Play admits no other clip.
            if (v.Loop) v.Elapsed = std::fmod(v.Elapsed, v.Clip.Length());
        }
        std::erase_if(voices, [](const Voice& v) { return !v.Loop && v.Elapsed >= v.Clip.Length(); });
    };
    for (auto& [_, s] : _sources) {
        advance(s.Main);
        advance(s.OneShots);
    }
}

std::vector<AudioVoiceInfo> SilentAudioDevice::Voices(AudioSourceId source) const {
    const Source& s = Get(source);
    // The group's volume is read at each call, so a change shows without an Update.
    float gain = s.Muted ? 0.0f : (s.Group ? s.Group->Volume() : 1.0f);
    std::vector<AudioVoiceInfo> out;
    auto add = [&](const Voice& v, bool oneShot) {
        out.push_back({v.Clip.Name(), oneShot, v.Loop, v.Level, v.Level * gain, v.Elapsed});
    };
    for (const Voice& v : s.Main) add(v, false);
    for (const Voice& v : s.OneShots) add(v, true);
    return out;
}

bool SilentAudioDevice::IsMuted(AudioSourceId source) const { return Get(source).Muted; }

} // namespace Brackwell::Platform
