// The state of one audio source, which the AudioSource component forwards to:
// a clip with loop and volume for Play(), overlapping one-shots, mute and the
// mixer group. The device does the playing; this keeps the settings and the
// rules that tie them together.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixerGroup.hpp"
#include "platform/audio/IAudioDevice.hpp"

namespace Brackwell::Platform {

class AudioSourceCore {
public:
    // Registers a source on the device, which it keeps alive while it lives.
    explicit AudioSourceCore(std::shared_ptr<IAudioDevice> device, std::string name = "AudioSource");
    // Stops what the source plays and unregisters it.
    ~AudioSourceCore();
    AudioSourceCore(const AudioSourceCore&) = delete;
    AudioSourceCore& operator=(const AudioSourceCore&) = delete;

    const std::string& Name() const { return _name; }
    // The device's id for this source, for looking at it on the device.
    AudioSourceId Id() const { return _id; }

    const std::shared_ptr<AudioMixerGroup>& OutputGroup() const { return _group; }
    // Null routes straight to the output.
    void SetOutputGroup(std::shared_ptr<AudioMixerGroup> group);

    // Silences the main sound and every one-shot, those already playing too;
    // they keep running, so unmuting brings them back where they are.
    bool Mute() const { return _mute; }
    void SetMute(bool mute);

    // Read by the next Play().
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    // 0 to 1 (values outside are clamped; NaN fails with ArgumentOutOfRange).
    // Changes the main sound at once; one-shots keep the level they began with.
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    // Read by the next Play().
    const AudioClip& Clip() const { return _clip; }
    void SetClip(AudioClip clip) { _clip = std::move(clip); }

    // Whether the clip started by Play() still plays (one-shots do not count).
    bool IsPlaying() const;
    int PlayingOneShots() const;

    // Plays the clip from its beginning, replacing what Play() started before.
    void Play();
    // Stops the main sound and the one-shots.
    void Stop();
    // Plays the clip once at volume × scale, overlapping everything else. The
    // scale must be finite and at least 0 (ArgumentOutOfRange otherwise).
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

private:
    std::shared_ptr<IAudioDevice> _device;
    AudioSourceId _id = 0;
    std::string _name;
    std::shared_ptr<AudioMixerGroup> _group;
    AudioClip _clip;
    float _volume = 1.0f;
    bool _mute = false;
    bool _loop = false;
};

} // namespace Brackwell::Platform
