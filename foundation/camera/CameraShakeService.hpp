// Camera shakes for gameplay moments, each fired from its own impulse source.
#pragma once

#include "platform/cameras/CameraImpulseSource.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"

namespace Brackwell::Cameras {

class CameraShakeService : public Platform::ComponentBase<CameraShakeService> {
public:

    // Each does nothing when its source is missing or gone.
    void ShakeOnChop();
    void ShakeOnExplosion();

    template <class V>
    void Fields(V& v) {
        v.Field("ChopImpulseSource", _chopImpulseSource).Field("ExplosionImpulseSource", _explosionImpulseSource);
    }

private:
    Platform::Handle<Platform::CameraImpulseSource> _chopImpulseSource;
    Platform::Handle<Platform::CameraImpulseSource> _explosionImpulseSource;
};

} // namespace Brackwell::Cameras
