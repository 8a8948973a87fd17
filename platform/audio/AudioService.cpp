#include "platform/audio/AudioService.hpp"

#include <utility>
#include <vector>

#include "platform/audio/AudioDevice.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FrameLoop.hpp"

namespace Brackwell::Platform {

namespace {

// Loops of this thread and their services. Weak: each service is owned by its
// loop's phase callback, so a dead loop leaves an expired entry behind, even
// if a new loop later takes the same address.
std::vector<std::pair<FrameLoop*, std::weak_ptr<AudioService>>>& Registry() {
    thread_local std::vector<std::pair<FrameLoop*, std::weak_ptr<AudioService>>> registry;
    return registry;
}

} // namespace

AudioService::AudioService(FrameLoop& loop) : _loop(loop) {}

std::shared_ptr<AudioService> AudioService::For(FrameLoop& loop) {
    auto& registry = Registry();
    for (auto& [key, weak] : registry) {
        if (key != &loop) continue;
        if (auto existing = weak.lock()) return existing;
    }
    std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
    auto service = std::make_shared<AudioService>(loop);
    service->_callback = loop.AddCallback(FramePhase::LateUpdate, "Audio", [service] { service->Update(); });
    registry.emplace_back(&loop, service);
    return service;
}

std::shared_ptr<AudioService> AudioService::Current() {
    auto* loop = FrameLoop::Current();
    if (!loop) throw InvalidOperation("No frame loop is running on this thread.");
    return For(*loop);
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
    if (_device) _device->Update(_loop.GetTime().UnscaledDeltaTime());
}

} // namespace Brackwell::Platform
