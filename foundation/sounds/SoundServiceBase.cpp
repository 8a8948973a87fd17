/*
 * Plays and stops sounds by id through audio sources created on one root object. Init must come
 * first: it makes the shared music and effects sources, maps each binding's GUID to a source and
 * loads the saved on/off switch. Run then links that switch to muting and to the preferences until
 * Dispose. Play and stop requests look up the binding and then its source, and throw when either
 * is missing.
 */
#include "foundation/sounds/SoundServiceBase.hpp"

#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"

namespace Brackwell::Utils::Sounds {

using Platform::AudioSource;
using Platform::Handle;

namespace {
// An id without a name appears in messages as its GUID text.
std::string NameOf(const SoundId& id) { return id.Name().empty() ? id.ToString() : id.Name(); }
} // namespace

SoundServiceBase::SoundServiceBase(SoundsData sounds, SoundServiceParams params,
                                   std::shared_ptr<Prefs::IPrefsService> prefs, Platform::Random& random)
    : _sounds(std::move(sounds)), _params(std::move(params)), _prefs(std::move(prefs)), _random(&random) {}

SoundServiceBase::~SoundServiceBase() = default;

AudioSource& SoundServiceBase::AddSource() {
    auto* root = _params.CommonAudioSourceRoot.Get();
    if (!root) throw Platform::InvalidOperation("The sound service's common audio source root is missing");
    auto& source = root->AddComponent<AudioSource>();
    source.SetOutputAudioMixerGroup(_params.DefaultAudioMixerGroup);
    // Recording each source here is what lets the mute switch in Run reach it.
    _created.emplace_back(source);
    return source;
}

void SoundServiceBase::Init() {
    if (_initialized) throw Platform::InvalidOperation("The sound service is already initialised");
    // Set before the work starts, so an Init that throws halfway cannot be repeated and add a
    // second set of sources.
    _initialized = true;
    _music = AddSource();
    _sfx = AddSource();
    for (const auto& sound : _sounds.Sounds()) {
        if (!sound.Id()) throw Platform::ArgumentNull("A sound binding has no id");
        Handle<AudioSource> source;
        switch (sound.CommonSourceType()) {
        case AudioSourceType::OneShot:
            source = _sfx;
            break;
        case AudioSourceType::Music:
            source = _music;
            break;
        case AudioSourceType::None:
            // With a source of its own, a sound can loop, change volume or stop without touching
            // the others.
            source = AddSource();
            break;
        default:
            throw Platform::ArgumentOutOfRange("CommonSourceType",
                                               std::to_string(static_cast<int>(sound.CommonSourceType())),
                                               "Unknown audio source type of sound " + NameOf(*sound.Id()));
        }
        // emplace leaves an existing entry alone and returns false, so a repeated GUID is refused
        // even when the ids are separate objects.
        if (!_sources.emplace(sound.Id()->Guid(), source).second) {
            throw Platform::InvalidOperation("Two sound bindings share the id of " + NameOf(*sound.Id()));
        }
    }
    // Without a saved key the property keeps its initial value. The default of true counts only
    // when the key holds a value of another type.
    if (_prefs->HasKey(SoundPrefsKey)) _isEnabledProp.SetValue(_prefs->GetBool(SoundPrefsKey, true));
}

void SoundServiceBase::Run() {
    // The callback reads _created each time it runs, so it also covers sources added after the
    // subscription.
    _disposable.Add(_isEnabledProp.Subscribe([this](const bool& enabled) {
        // Every source the service made, a sound's own included: the switch
        // is the player's "sound off", and nothing should stay audible.
        for (const auto& source : _created) {
            if (auto* alive = source.Get()) alive->SetMute(!enabled);
        }
        _prefs->SetBool(SoundPrefsKey, enabled);
    }));
}

void SoundServiceBase::Dispose() { _disposable.Dispose(); }

const SoundBinding& SoundServiceBase::RequireBinding(const SoundId& id) const {
    const auto* binding = _sounds.GetSound(id);
    if (!binding) throw Platform::Exception("No sound: " + NameOf(id));
    return *binding;
}

AudioSource& SoundServiceBase::RequireSource(const SoundId& id) const {
    auto found = _sources.find(id.Guid());
    if (found == _sources.end()) throw Platform::KeyNotFound("No audio source is mapped for " + NameOf(id));
    auto* source = found->second.Get();
    if (!source) throw Platform::InvalidOperation("The audio source of " + NameOf(id) + " was destroyed");
    return *source;
}

void SoundServiceBase::RequestSoundPlay(const SoundId& id) {
    const auto& binding = RequireBinding(id);
    auto& source = RequireSource(id);
    auto clip = binding.GetClip(*_random);
    if (!clip) {
        // Playing "no clip" would stop the music or effect already playing.
        Platform::Log::Warning("No audio clip found for " + NameOf(id));
        return;
    }
    if (binding.CommonSourceType() == AudioSourceType::OneShot) {
        // The shared effects source keeps volume 1, so a one-shot's level is
        // its own binding's and later one-shots do not change earlier ones.
        source.PlayOneShot(clip, binding.Volume());
        return;
    }
    // The music source is shared, so loop and volume are set again on each play, and a new music
    // sound replaces the current one.
    source.SetLoop(binding.Loop());
    source.SetVolume(binding.Volume());
    source.SetClip(std::move(clip));
    source.Play();
}

void SoundServiceBase::RequestSoundStop(const SoundId& id) {
    const auto& binding = RequireBinding(id);
    auto& source = RequireSource(id);
    // One-shots share a single source, so stopping it for one would cut off the others.
    if (binding.CommonSourceType() == AudioSourceType::OneShot) {
        throw Platform::ArgumentOutOfRange("id", NameOf(id), "A one-shot sound cannot be stopped");
    }
    source.Stop();
}

Platform::Disposable SoundServiceBase::SpeedUpMusicTempo() {
    auto* music = _music.Get();
    if (!music) throw Platform::KeyNotFound("The sound service has no music source before Init");
    // Counted after the null check, so a failed call leaves the count unchanged. With two requests
    // open the count is 2: disposing one leaves 1 and the fast group stays, disposing the other
    // reaches 0 and restores the default group.
    ++*_musicTempoSpeedUpRequestCount;
    music->SetOutputAudioMixerGroup(_params.TempoSpeedUpAudioMixerGroup);
    return Platform::Disposable::Create(
        [count = _musicTempoSpeedUpRequestCount, musicHandle = _music, group = _params.DefaultAudioMixerGroup] {
            if (--*count > 0) return;
            // The music source may be gone by the time the request ends, and then there is nothing
            // to restore.
            if (auto* source = musicHandle.Get()) source->SetOutputAudioMixerGroup(group);
        });
}

// Unlike RequireSource, returns null both for an unmapped id and for a destroyed source.
Platform::AudioSource* SoundServiceBase::SourceOf(const SoundId& id) const {
    auto found = _sources.find(id.Guid());
    return found == _sources.end() ? nullptr : found->second.Get();
}

} // namespace Brackwell::Utils::Sounds
