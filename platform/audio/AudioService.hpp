// The engine's sound output, a frame system (the Audio slot): the device
// (opened once, on first use; a machine without sound gets the silent device
// and one logged warning), the mixer's groups and the listener. It advances
// the device every frame with real time in FramePhase::LateUpdate, and goes
// with its engine.
#pragma once

#include <memory>

#include "platform/audio/AudioDeviceOptions.hpp"
#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/IAudioDevice.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/FrameSystem.hpp"

namespace Brackwell::Platform {

class Engine;
class FrameLoop;

class AudioService : public FrameSystem {
public:
    static constexpr FrameSystemSlot Slot = FrameSystemSlot::Audio;

    // Registers the LateUpdate callback on the engine's loop; opens no device.
    explicit AudioService(Engine& engine);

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
