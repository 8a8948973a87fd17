/*
 * Fires one impulse per call from the source that matches the gameplay moment, looking the source
 * up anew each time.
 */
#include "foundation/camera/CameraShakeService.hpp"


namespace Brackwell::Cameras {

void CameraShakeService::ShakeOnChop() {
    if (auto* source = _chopImpulseSource.Get()) source->GenerateImpulse();
}

void CameraShakeService::ShakeOnExplosion() {
    if (auto* source = _explosionImpulseSource.Get()) source->GenerateImpulse();
}

} // namespace Brackwell::Cameras
