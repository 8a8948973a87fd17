// How to open the sound output.
#pragma once

#include <string>

namespace Brackwell::Platform {

struct AudioDeviceOptions {
    // SDL audio driver to use; empty lets SDL choose (SDL_AUDIODRIVER applies).
    std::string Driver;
    int Frequency = 44100;
    // How many sounds can play at once across all sources.
    int Channels = 32;
};

} // namespace Brackwell::Platform
