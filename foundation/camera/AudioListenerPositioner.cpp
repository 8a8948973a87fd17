/*
 * Turns the camera's pose into one point per late update, stores it and passes it to the listener.
 * When the camera is gone the update ends first, so both keep their last position.
 */
#include "foundation/camera/AudioListenerPositioner.hpp"

#include <cmath>

namespace Brackwell::Cameras {

namespace {
// Distance along the ray to the plane y = 0, when the ray meets it ahead.
bool RaycastGround(const Platform::Vector3& origin, const Platform::Vector3& direction, float& distance) {
    constexpr float Parallel = 1e-6f;
    if (std::fabs(direction.y) < Parallel) return false;
    // From height 10 with direction.y = -0.5, t = -10 / -0.5 = 20. A negative t means the plane
    // lies behind; the negated test below also rejects NaN.
    float t = -origin.y / direction.y;
    if (!(t >= 0.0f)) return false;
    distance = t;
    return true;
}
} // namespace

void AudioListenerPositioner::LateUpdate() {
    Platform::GameObject* camera = _camera.Get();
    if (!camera) return;
    const Platform::Transform& view = camera->GetTransform();
    float distance = _fallbackDistance;
    float hit = 0.0f;
    if (RaycastGround(view.Position(), view.Forward(), hit)) distance = hit;
    _position = view.TransformPoint({0.0f, 0.0f, distance});
    if (_listener) _listener->SetPosition(_position);
}

} // namespace Brackwell::Cameras
