/*
 * Holds one sound device for the engine and advances it from a LateUpdate callback. The device
 * comes either from UseDevice or, on the first call to Device, from the stored options. Both
 * setters go through RequireClosed, so they must run before that first call.
 */
#include "platform/audio/AudioService.hpp"

#include <utility>

#include "platform/audio/AudioDevice.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FrameLoop.hpp"
#include "platform/core/FrameSystemCatalog.hpp"

namespace Brackwell::Platform {

DOCKMERE_FRAME_SYSTEM(AudioService);

AudioService::AudioService(Engine& engine) : _loop(engine.Loop()) {
    // The service owns the registration and goes before the loop, so `this` stays valid in it.
    _callback = _loop.AddCallback(FramePhase::LateUpdate, "Audio", [this] { Update(); });
}

void AudioService::RequireClosed(const char* what) const {
    if (_device) {
        throw InvalidOperation(std::string("Cannot ") + what + ": the sound device '" + std::string(_device->Name()) +
                               "' is already in use");
    }
}

void AudioService::UseDevice(std::shared_ptr<IAudioDevice> device) {
    if (!device) throw ArgumentNull("device");
    RequireClosed("change the sound device");
    // A device handed in counts as open at once, so a second UseDevice or a later SetDeviceOptions
    // throws.
    _device = std::move(device);
}

void AudioService::SetDeviceOptions(AudioDeviceOptions options) {
    RequireClosed("change the sound device options");
    _options = std::move(options);
}

const std::shared_ptr<IAudioDevice>& AudioService::Device() {
    if (!_device) _device = AudioDevice::OpenDefault(_options);
    return _device;
}

void AudioService::Update() {
    // Reads the field rather than calling Device(), so frames that pass before any sound is needed
    // do not open one.
    if (_device) _device->Update(_loop.GetTime().UnscaledDeltaTime());
}

} // namespace Brackwell::Platform
