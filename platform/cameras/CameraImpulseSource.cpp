/*
 * Records impulses in the order they are generated, each stamped with the current game time; the
 * overload without arguments uses the default velocity.
 */
#include "platform/cameras/CameraImpulseSource.hpp"

#include "platform/core/Engine.hpp"

namespace Brackwell::Platform {

void CameraImpulseSource::GenerateImpulse() { GenerateImpulse(_defaultVelocity); }

void CameraImpulseSource::GenerateImpulse(const Vector3& velocity) {
    double now = GetGameObject().GetEngine().GetTime().GameTime();
    _impulses.push_back({velocity, now});
}

} // namespace Brackwell::Platform
