/*
 * Tries SDL_mixer first and turns a std::exception from opening it into a logged warning and a
 * silent device, so the caller need not handle that failure.
 */
#include "platform/audio/AudioDevice.hpp"

#include "platform/audio/SdlMixerAudioDevice.hpp"
#include "platform/audio/SilentAudioDevice.hpp"
#include "platform/core/Log.hpp"

namespace Brackwell::Platform {

std::shared_ptr<IAudioDevice> AudioDevice::OpenDefault(const AudioDeviceOptions& options) {
    try {
        return SdlMixerAudioDevice::Open(options);
    } catch (const std::exception& e) {
        Log::Warning(std::string("[Audio] No sound device (") + e.what() + "); the game goes on silent");
        return std::make_shared<SilentAudioDevice>();
    }
}

} // namespace Brackwell::Platform
