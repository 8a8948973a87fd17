/*
 * Ties one device source id to the settings used with it. The constructor obtains the id and the
 * destructor gives it back, with every device call in between using it. Group, mute and volume
 * changes are sent to the device when set, whereas clip and loop wait in fields until Play passes
 * them on.
 */
#include "platform/audio/AudioSourceCore.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

AudioSourceCore::AudioSourceCore(std::shared_ptr<IAudioDevice> device, std::string name)
    : _device(std::move(device)), _name(std::move(name)) {
    // Tests the member because the parameter has already been moved from.
    if (!_device) throw ArgumentNull("An audio source needs a device");
    _id = _device->CreateSource(_name);
}

AudioSourceCore::~AudioSourceCore() { _device->DestroySource(_id); }

void AudioSourceCore::SetOutputGroup(std::shared_ptr<AudioMixerGroup> group) {
    _group = std::move(group);
    _device->SetGroup(_id, _group);
}

void AudioSourceCore::SetMute(bool mute) {
    // Only a change reaches the device; a new source starts unmuted, so SetMute(false) on it sends
    // nothing.
    if (mute == _mute) return;
    _mute = mute;
    _device->SetMuted(_id, mute);
}

void AudioSourceCore::SetVolume(float volume) {
    if (std::isnan(volume)) throw ArgumentOutOfRange("volume", "NaN", "Audio source volume must be a number");
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping, so going from 1 to 5 is no change.
    if (volume == _volume) return;
    _volume = volume;
    _device->SetLevel(_id, _volume);
}

bool AudioSourceCore::IsPlaying() const { return _device->IsPlaying(_id); }

int AudioSourceCore::PlayingOneShots() const { return _device->PlayingOneShots(_id); }

void AudioSourceCore::Play() { _device->Play(_id, _clip, _volume, _loop); }

void AudioSourceCore::Stop() { _device->Stop(_id); }

void AudioSourceCore::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (!std::isfinite(volumeScale) || volumeScale < 0) {
        throw ArgumentOutOfRange("volumeScale", std::to_string(volumeScale),
                                 "One-shot volume scale must be a finite number of at least 0");
    }
    // The scale has no upper limit: volume 0.5 with scale 3 sends level 1.5.
    _device->PlayOneShot(_id, clip, _volume * volumeScale);
}

} // namespace Brackwell::Platform
