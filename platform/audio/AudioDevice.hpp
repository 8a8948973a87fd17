// Picks the sound output at start-up: SDL_mixer when a device opens, else the
// silent device, so a machine without sound still runs the game.
#pragma once

#include <memory>

#include "platform/audio/AudioDeviceOptions.hpp"
#include "platform/audio/IAudioDevice.hpp"

namespace Brackwell::Platform {

class AudioDevice {
public:
    // A failed open is logged as one warning with SDL's reason, and the silent
    // device is returned; nothing after that logs about the missing device.
    static std::shared_ptr<IAudioDevice> OpenDefault(const AudioDeviceOptions& options = {});
};

} // namespace Brackwell::Platform
