/*
 * Plays sounds on SDL_mixer channels, keeping one main voice and a list of one-shots for each
 * source. A voice is a channel number plus an id of its own, and the id is compared with the
 * channel's latest owner before the channel is touched, because the mixer gives finished channels
 * to new sounds. Start fetches the decoded clip from the chunk cache, takes a free channel and
 * records the voice there; Halt and Apply then act only on voices still alive. Regular Update
 * calls are needed for group volume changes to reach playing sounds and for unused chunks to be
 * freed.
 */
#include "platform/audio/SdlMixerAudioDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"

namespace Brackwell::Platform {
namespace {

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

// The defaults mean "no voice": NextVoice starts at 1, so id 0 is not handed out, and Alive
// rejects both it and channel -1.
struct Voice {
    std::uint64_t Id = 0;
    int Channel = -1;
    float Level = 0;
};

struct Source {
    std::string Name;
    bool Muted = false;
    std::shared_ptr<const AudioMixerGroup> Group;
    Voice Main;
    std::vector<Voice> OneShots;
};

struct CachedChunk {
    // Watches the clip's data: once it is gone the chunk may be freed.
    std::weak_ptr<const void> Clip;
    // Null when the clip could not be decoded (logged once).
    ChunkPtr Chunk;
};

} // namespace

struct SdlMixerAudioDevice::State {
    std::string Driver;
    // Which voice each mixer channel was last given; a finished channel that
    // was handed to a newer voice no longer counts for the old one.
    std::vector<std::uint64_t> ChannelVoice;
    std::map<AudioSourceId, Source> Sources;
    // Keyed by address, which a new clip may reuse, so an entry counts as a hit only while its
    // weak pointer has not expired.
    std::map<const void*, CachedChunk> Chunks;
    AudioSourceId NextSource = 1;
    std::uint64_t NextVoice = 1;
    bool WarnedNoChannel = false;

    Source& Get(AudioSourceId id) {
        auto it = Sources.find(id);
        if (it == Sources.end()) throw KeyNotFound("Unknown audio source id " + std::to_string(id));
        return it->second;
    }

    // The id comparison catches reused channels: if voice 5 ended on channel 2 and voice 9 started
    // there, ChannelVoice[2] is 9, and voice 5 is dead although the channel is playing.
    bool Alive(const Voice& v) const {
        return v.Id != 0 && v.Channel >= 0 && ChannelVoice[std::size_t(v.Channel)] == v.Id &&
               Mix_Playing(v.Channel) != 0;
    }

    // An ended voice leaves its channel alone, since another source may be using it by now; the
    // voice is emptied either way.
    void Halt(Voice& v) {
        if (Alive(v)) Mix_HaltChannel(v.Channel);
        v = Voice{};
    }

    void Apply(const Source& s, const Voice& v) {
        if (!Alive(v)) return;
        // Muting only turns the volume to zero, so the sound runs on and is further along when
        // unmuted. Level 0.5 in a group at 0.5 gives 0.25, or 32 of 128 mixer steps. Clamping
        // after the product lets level 2 in a group at 0.25 come out as 0.5.
        float gain = s.Muted ? 0.0f : v.Level * (s.Group ? s.Group->Volume() : 1.0f);
        gain = std::clamp(gain, 0.0f, 1.0f);
        Mix_Volume(v.Channel, int(std::lround(gain * MIX_MAX_VOLUME)));
    }

    // The returned pointer stays owned by the cache. A failed decode is cached as null too, so
    // playing that clip again neither decodes nor logs again.
    Mix_Chunk* ChunkFor(const AudioClip& clip) {
        auto identity = clip.Identity();
        auto it = Chunks.find(identity.get());
        if (it != Chunks.end() && !it->second.Clip.expired()) return it->second.Chunk.get();
        if (it != Chunks.end()) {
            // Same address, new clip: the old chunk must not be playing when freed.
            HaltChannelsPlaying(it->second.Chunk.get());
            Chunks.erase(it);
        }
        const auto& bytes = clip.EncodedBytes();
        // The last argument makes the loader close the stream, whether or not decoding succeeds.
        ChunkPtr chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1));
        if (!chunk) Log::Error("[Audio] Cannot decode clip '" + clip.Name() + "': " + Mix_GetError());
        // Taken before the move below empties the unique pointer.
        Mix_Chunk* raw = chunk.get();
        Chunks[identity.get()] = CachedChunk{identity, std::move(chunk)};
        return raw;
    }

    void HaltChannelsPlaying(Mix_Chunk* chunk) {
        if (!chunk) return;
        for (int ch = 0; ch < int(ChannelVoice.size()); ++ch) {
            // Mix_GetChunk can still name the last chunk of a finished channel, so Mix_Playing is
            // asked as well.
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) Mix_HaltChannel(ch);
        }
    }

    // Returns an empty voice when nothing started: no clip, no length, a failed decode or no free
    // channel.
    Voice Start(const Source& s, const AudioClip& clip, float level, bool loop) {
        if (!clip || clip.Length() <= 0) return {};
        Mix_Chunk* chunk = ChunkFor(clip);
        if (!chunk) return {};
        // Channel -1 picks a free channel; a loop count of -1 repeats endlessly and 0 plays once.
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            if (!WarnedNoChannel) {
                Log::Warning("[Audio] All " + std::to_string(ChannelVoice.size()) +
                             " mixer channels are busy; extra sounds are dropped");
                WarnedNoChannel = true;
            }
            return {};
        }
        Voice v{NextVoice++, channel, level};
        // Must come before Apply, which ignores a voice that Alive does not recognise; the channel
        // would then keep the volume of its previous sound.
        ChannelVoice[std::size_t(channel)] = v.Id;
        Apply(s, v);
        return v;
    }
};

std::unique_ptr<SdlMixerAudioDevice> SdlMixerAudioDevice::Open(const AudioDeviceOptions& options) {
    if (options.Frequency <= 0 || options.Channels <= 0) {
        throw ArgumentOutOfRange("options", std::to_string(options.Frequency) + "/" + std::to_string(options.Channels),
                                 "Audio frequency and channel count must be positive");
    }
    // The mixer is one per process; a second device would halt and reuse the
    // first one's channels.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        throw InvalidOperation("An SDL_mixer audio device is already open");
    }
    // The hint covers this one start and is reset before the result is checked, so a failure does
    // not leave it set.
    if (!options.Driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.Driver.c_str(), SDL_HINT_OVERRIDE);
    int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!options.Driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (init < 0) throw InvalidOperation(std::string("SDL audio could not start: ") + SDL_GetError());

    // Ogg support is optional: WAV plays without it, and an Ogg clip that
    // cannot decode is reported when it is first played.
    Mix_Init(MIX_INIT_OGG);
    // The 2 means stereo output; options.Channels is the number of sounds that can be mixed at
    // once and is used below.
    if (Mix_OpenAudio(options.Frequency, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
        // Copied first, because the clean-up calls may replace SDL's error text.
        std::string reason = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw InvalidOperation("SDL_mixer could not open the audio device: " + reason);
    }
    auto state = std::make_unique<State>();
    const char* driver = SDL_GetCurrentAudioDriver();
    state->Driver = driver ? driver : "";
    int channels = Mix_AllocateChannels(options.Channels);
    // Sized by what the mixer actually allocated, since its channel numbers index this list; 0
    // marks a channel no voice has had.
    state->ChannelVoice.assign(std::size_t(std::max(channels, 0)), 0);
    return std::make_unique<SdlMixerAudioDevice>(Key{}, std::move(state));
}

SdlMixerAudioDevice::SdlMixerAudioDevice(Key, std::unique_ptr<State> state) : _state(std::move(state)) {}

// Channels stop before their chunks are freed, and the chunks go while the mixer is still open;
// the rest undoes Open in reverse.
SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    Mix_HaltChannel(-1);
    _state->Chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerAudioDevice::DriverName() const { return _state->Driver; }

AudioSourceId SdlMixerAudioDevice::CreateSource(std::string_view name) {
    AudioSourceId id = _state->NextSource++;
    _state->Sources[id].Name = std::string(name);
    return id;
}

void SdlMixerAudioDevice::DestroySource(AudioSourceId source) {
    // Erasing alone would lose the voices, leaving a looping sound that no source could stop.
    Stop(source);
    _state->Sources.erase(source);
}

void SdlMixerAudioDevice::Play(AudioSourceId source, const AudioClip& clip, float level, bool loop) {
    Source& s = _state->Get(source);
    // Halting first frees a channel, so the new sound can start even when all were busy. The old
    // sound ends even if the new one cannot start.
    _state->Halt(s.Main);
    s.Main = _state->Start(s, clip, level, loop);
}

void SdlMixerAudioDevice::PlayOneShot(AudioSourceId source, const AudioClip& clip, float level) {
    Source& s = _state->Get(source);
    // Drops finished voices here too, so the list does not grow with many plays between updates.
    std::erase_if(s.OneShots, [this](const Voice& v) { return !_state->Alive(v); });
    Voice v = _state->Start(s, clip, level, false);
    if (v.Id != 0) s.OneShots.push_back(v);
}

void SdlMixerAudioDevice::Stop(AudioSourceId source) {
    Source& s = _state->Get(source);
    _state->Halt(s.Main);
    for (Voice& v : s.OneShots) _state->Halt(v);
    s.OneShots.clear();
}

void SdlMixerAudioDevice::SetMuted(AudioSourceId source, bool muted) {
    Source& s = _state->Get(source);
    s.Muted = muted;
    _state->Apply(s, s.Main);
    for (const Voice& v : s.OneShots) _state->Apply(s, v);
}

// One-shots keep the level they started with. Without a main sound the level has no effect, as the
// next Play brings its own.
void SdlMixerAudioDevice::SetLevel(AudioSourceId source, float level) {
    Source& s = _state->Get(source);
    s.Main.Level = level;
    _state->Apply(s, s.Main);
}

void SdlMixerAudioDevice::SetGroup(AudioSourceId source, std::shared_ptr<const AudioMixerGroup> group) {
    Source& s = _state->Get(source);
    s.Group = std::move(group);
    _state->Apply(s, s.Main);
    for (const Voice& v : s.OneShots) _state->Apply(s, v);
}

bool SdlMixerAudioDevice::IsPlaying(AudioSourceId source) const {
    const Source& s = _state->Get(source);
    return _state->Alive(s.Main);
}

int SdlMixerAudioDevice::PlayingOneShots(AudioSourceId source) const {
    const Source& s = _state->Get(source);
    // Counted rather than taken from the list's size, because finished voices stay listed until
    // the next clean-up.
    return int(std::count_if(s.OneShots.begin(), s.OneShots.end(), [this](const Voice& v) { return _state->Alive(v); }));
}

void SdlMixerAudioDevice::Update(double) {
    // The mixer keeps its own time; here finished sounds are let go and group
    // volumes, which may have changed since, are applied again.
    for (auto& [_, s] : _state->Sources) {
        std::erase_if(s.OneShots, [this](const Voice& v) { return !_state->Alive(v); });
        _state->Apply(s, s.Main);
        for (const Voice& v : s.OneShots) _state->Apply(s, v);
    }
    // A chunk is freed only once its clip is gone and no channel plays it, so a sound outlives its
    // clip and finishes normally.
    for (auto it = _state->Chunks.begin(); it != _state->Chunks.end();) {
        bool inUse = false;
        for (int ch = 0; ch < int(_state->ChannelVoice.size()) && !inUse; ++ch) {
            inUse = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.Chunk.get();
        }
        if (it->second.Clip.expired() && !inUse) {
            it = _state->Chunks.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Brackwell::Platform
