/*
 * Counts light impacts and logs each with its running number, starting at #1.
 */
#include "platform/services/HapticsDevice.hpp"

#include <string>

#include "platform/core/Log.hpp"

namespace Brackwell::Platform {

void HapticsDevice::LightImpact() {
    ++_lightImpactCount;
    Log::Info("[Haptics] Light impact #" + std::to_string(_lightImpactCount));
}

} // namespace Brackwell::Platform
