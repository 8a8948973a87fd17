#include "foundation/camera/CameraShakeService.hpp"

#include "platform/core/CloneContext.hpp"

namespace Brackwell::Cameras {

void CameraShakeService::ShakeOnChop() {
    if (auto* source = _chopImpulseSource.Get()) source->GenerateImpulse();
}

void CameraShakeService::ShakeOnExplosion() {
    if (auto* source = _explosionImpulseSource.Get()) source->GenerateImpulse();
}

void CameraShakeService::RemapHandles(Platform::CloneContext& context) {
    context.RemapInPlace(_chopImpulseSource);
    context.RemapInPlace(_explosionImpulseSource);
}

} // namespace Brackwell::Cameras
