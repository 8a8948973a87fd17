/*
 * Keeps a component's sound settings in its own fields and mirrors them to an AudioSourceCore
 * while one exists. Awake creates the core and pushes the stored settings into it; the setters
 * update both from then on, and OnDestroy drops it. Settings can therefore be changed before
 * waking, while playing needs the core and an active, enabled component.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"

namespace Brackwell::Platform {

// _core is left null, so the copy makes its own in Awake.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentBase<AudioSource>(other),
      _group(other._group),
      _clip(other._clip),
      _volume(other._volume),
      _mute(other._mute),
      _loop(other._loop) {}

AudioSource::~AudioSource() = default;

void AudioSource::Awake() {
    // A second wake keeps the existing core and whatever it plays.
    if (_core) return;
    // The first source to wake opens the engine's device if none is open yet.
    auto device = GetEngine().System<AudioService>().Device();
    _core = std::make_unique<AudioSourceCore>(device, GetGameObject().Name());
    _core->SetOutputGroup(_group);
    _core->SetMute(_mute);
    _core->SetLoop(_loop);
    _core->SetVolume(_volume);
    _core->SetClip(_clip);
}

void AudioSource::OnDisable() {
    // The core survives, so an enabled source can play again without another Awake; nothing here
    // restarts the stopped sound.
    if (_core) _core->Stop();
}

void AudioSource::OnDestroy() { _core.reset(); }

void AudioSource::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    _group = std::move(group);
    if (_core) _core->SetOutputGroup(_group);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (_core) _core->SetMute(mute);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_core) _core->SetLoop(loop);
}

void AudioSource::SetVolume(float volume) {
    // std::clamp would let NaN through, since its comparisons with NaN are false.
    if (std::isnan(volume)) throw ArgumentOutOfRange("volume", "NaN", "Audio source volume must be a number");
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_core) _core->SetVolume(_volume);
}

void AudioSource::SetClip(AudioClip clip) {
    _clip = std::move(clip);
    if (_core) _core->SetClip(_clip);
}

bool AudioSource::IsPlaying() const { return _core && _core->IsPlaying(); }

bool AudioSource::CanPlay(const char* what) const {
    // A true result guarantees a core, which Play and PlayOneShot rely on when they dereference it
    // unchecked.
    if (_core && IsActiveAndEnabled()) return true;
    Log::Warning(std::string("[AudioSource] Cannot ") + what + " on '" + GetGameObject().Name() +
                 "': the source is not active and enabled");
    return false;
}

void AudioSource::Play() {
    if (CanPlay("play")) _core->Play();
}

void AudioSource::Stop() {
    if (_core) _core->Stop();
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (CanPlay("play a one-shot")) _core->PlayOneShot(clip, volumeScale);
}

} // namespace Brackwell::Platform
