// The audio source component: a mixer group, mute, loop, volume and a clip
// for Play(), plus overlapping one-shots. It plays on its engine's sound
// device through an AudioSourceCore made when the component wakes. Turning
// the component or its object off stops what it plays.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixerGroup.hpp"
#include "platform/audio/AudioSourceCore.hpp"
#include "platform/core/ComponentBase.hpp"

namespace Brackwell::Platform {

class AudioSource : public ComponentBase<AudioSource> {
public:
    AudioSource() = default;
    // A copy has the same settings and a device source of its own.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioMixerGroup>& OutputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    // Silences the main sound and every one-shot.
    bool Mute() const { return _mute; }
    void SetMute(bool mute);

    bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    // 0 to 1 (clamped; NaN fails with ArgumentOutOfRange).
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    const AudioClip& Clip() const { return _clip; }
    void SetClip(AudioClip clip);

    bool IsPlaying() const;
    // Play and PlayOneShot on a source that is not active and enabled log a
    // warning and play nothing.
    void Play();
    void Stop();
    // Plays at volume × scale, overlapping other one-shots.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

    // The device-side source; null before the component woke and after it was destroyed.
    const AudioSourceCore* Core() const { return _core.get(); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool CanPlay(const char* what) const;

    std::shared_ptr<AudioMixerGroup> _group;
    AudioClip _clip;
    float _volume = 1.0f;
    bool _mute = false;
    bool _loop = false;
    std::unique_ptr<AudioSourceCore> _core;
};

} // namespace Brackwell::Platform
