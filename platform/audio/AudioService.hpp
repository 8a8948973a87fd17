// The engine's sound output for one frame loop: the device (opened once, on
// first use; a machine without sound gets the silent device and one logged
// warning), the mixer's groups and the listener. It advances the device every
// frame with real time in FramePhase::LateUpdate. The loop owns it, so it goes
// when the loop goes.
#pragma once

#include <memory>

#include "platform/audio/AudioDeviceOptions.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/IAudioDevice.hpp"
#include "platform/core/Disposable.hpp"

namespace Brackwell::Platform {

class FrameLoop;

class AudioService {
public:
    explicit AudioService(FrameLoop& loop);
    AudioService(const AudioService&) = delete;
    AudioService& operator=(const AudioService&) = delete;

    // The loop's service, made on first use.
    static std::shared_ptr<AudioService> For(FrameLoop& loop);
    // The service of FrameLoop::Current(); InvalidOperation without a loop.
    static std::shared_ptr<AudioService> Current();

    // Chooses the device before anything is played: tests hand in a recording
    // device, the front end its options. Once the device is open, changing it
    // would strand the sources already made on it, so that fails with
    // InvalidOperation.
    void UseDevice(std::shared_ptr<IAudioDevice> device);
    void SetDeviceOptions(AudioDeviceOptions options);

    // Opens the default device on the first call.
    const std::shared_ptr<IAudioDevice>& Device();
    bool IsDeviceOpen() const { return _device != nullptr; }

    AudioMixer& Mixer() { return _mixer; }
    // Moved by the camera's positioner.
    AudioListener& Listener() { return _listener; }

private:
    void RequireClosed(const char* what) const;
    void Update();

    FrameLoop& _loop;
    AudioDeviceOptions _options;
    std::shared_ptr<IAudioDevice> _device;
    AudioMixer _mixer;
    AudioListener _listener;
    Disposable _callback;
};

} // namespace Brackwell::Platform
