// The real sound output through SDL2_mixer. Each sound takes one mixer channel;
// whether it still plays is read from the mixer, so time follows the device.
// SDL stays inside the .cpp file.
#pragma once

#include <memory>

#include "platform/audio/AudioDeviceOptions.hpp"
#include "platform/audio/IAudioDevice.hpp"

namespace Brackwell::Platform {

class SdlMixerAudioDevice : public IAudioDevice {
public:
    // Opens the audio subsystem and the mixer; fails with InvalidOperation
    // carrying SDL's reason when either cannot open, or while another
    // SdlMixerAudioDevice is open (the mixer is one per process).
    static std::unique_ptr<SdlMixerAudioDevice> Open(const AudioDeviceOptions& options = {});
    ~SdlMixerAudioDevice() override;
    SdlMixerAudioDevice(const SdlMixerAudioDevice&) = delete;
    SdlMixerAudioDevice& operator=(const SdlMixerAudioDevice&) = delete;

    std::string_view Name() const override { return "sdl-mixer"; }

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
    void Update(double deltaSeconds) override;

    // The driver SDL opened ("dummy" in tests).
    std::string DriverName() const;

    // Only Open() can make the key, so the constructor is public for make_unique alone.
    class Key {
        Key() = default;
        friend class SdlMixerAudioDevice;
    };
    struct State;
    SdlMixerAudioDevice(Key, std::unique_ptr<State> state);

private:
    std::unique_ptr<State> _state;
};

} // namespace Brackwell::Platform
