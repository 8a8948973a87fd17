/*
 * Turns the player's input into a heading and a push on the boat's rigidbody, once per physics
 * step. FixedUpdate reads the input and camera yaw, SteerDirection makes a unit direction of them,
 * the boat eases toward it, and ApplyForceToReachVelocity pushes along the new bow. Nothing moves
 * until Construct has supplied the input registry and SetMotionEnabled has switched motion on.
 */
#include "world/boat/WeaponMotion.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/Transform.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/boat/WeaponBoatView.hpp"

namespace Brackwell::Dockmere::Boat {

using Platform::Vector2;
using Platform::Vector3;

DOCKMERE_REGISTER(Component, WeaponMotion, "WeaponMotion");

template <class V>
void WeaponMotion::Fields(V& v) {
    v.Required("BoatRigidbody", _boatRigidbody)
        .Field("Power", _power)
        .Field("SteerPower", _steerPower)
        .Field("MaxSpeed", _maxSpeed)
        .Field("WeaponBoatView", _weaponBoatView);
}

DOCKMERE_FIELDS(WeaponMotion);

void WeaponMotion::Construct(Platform::Resolver& resolver) {
    // Resolved into a local first: arguments of one call have no fixed evaluation order.
    auto registry = resolver.Resolve<Input::MotionInputRegistry>();
    Construct(std::move(registry), resolver.Resolve<Ui::IGameCameraProvider>());
}

void WeaponMotion::Construct(std::shared_ptr<Input::MotionInputRegistry> motionInputRegistry,
                             std::shared_ptr<Ui::IGameCameraProvider> gameCamera) {
    _motionInputRegistry = std::move(motionInputRegistry);
    _gameCamera = std::move(gameCamera);
}

// Looks at the input alone, not at the motion switch, and is false before Construct.
bool WeaponMotion::ShouldMove() const {
    return _motionInputRegistry && ShouldMove(_motionInputRegistry->CalculateInputValue());
}

Vector3 WeaponMotion::SteerDirection(const Vector2& input, float cameraYawDegrees) {
    // Also keeps normalize below from dividing by a zero length.
    if (glm::length(input) < InputDeadZone) return Vector3(0.0f);
    const Vector3 turned = Platform::Math::Euler(0.0f, cameraYawDegrees, 0.0f) * Vector3(input.x, 0.0f, input.y);
    // Drops the input's strength: (0.3, 0.4), of length 0.5, steers exactly like a full push the
    // same way.
    return glm::normalize(turned);
}

Vector3 WeaponMotion::ForceToReachVelocity(const Vector3& bodyVelocity, float mass, float drag, float fixedDeltaTime,
                                           Vector3 velocity, float force) {
    const float length = glm::length(velocity);
    if (force == 0 || length == 0) return Vector3(0.0f);
    velocity += velocity / length * 0.2f * drag;
    // A zero step gives a zero limit and so no force, instead of a division by zero.
    const float limit = fixedDeltaTime > 0 ? mass / fixedDeltaTime : 0.0f;
    force = std::clamp(force, -limit, limit);
    if (glm::length(bodyVelocity) == 0) return velocity * force;
    const float targetLength = glm::length(velocity);
    // The projection of the body's velocity on the target. With target (0, 0, 10), drag 1 and
    // force 20, the target grows to 10.2; a body moving at (3, 0, 4) has 4 along it, so the result
    // is (10.2 - 4) * 20 = 124 along z. The sideways 3 is not countered.
    const Vector3 along = velocity / targetLength * glm::dot(velocity, bodyVelocity) / targetLength;
    return (velocity - along) * force;
}

void WeaponMotion::ApplyForceToReachVelocity(Platform::Rigidbody& body, const Vector3& velocity, float force,
                                             float fixedDeltaTime, Platform::ForceMode mode) {
    if (force == 0 || glm::length(velocity) == 0) return;
    body.AddForce(ForceToReachVelocity(body.Velocity(), body.Mass(), body.Drag(), fixedDeltaTime, velocity, force), mode);
}

float WeaponMotion::CameraYawDegrees() const {
    // Without a camera the input is taken along the world axes.
    if (!_gameCamera) return 0;
    return Platform::Math::EulerAngles(_gameCamera->GameCameraTransform().Rotation()).y;
}

void WeaponMotion::FixedUpdate() {
    if (!_motionEnabled || !_motionInputRegistry) return;
    auto* body = _boatRigidbody.Get();
    if (!body) return;
    const Vector3 direction = SteerDirection(_motionInputRegistry->CalculateInputValue(), CameraYawDegrees());
    if (direction == Vector3(0.0f)) return;
    const float dt = GetEngine().GetTime().FixedDeltaTime();
    Platform::Transform& boat = body->GetTransform();
    const Platform::Quaternion look = Platform::Math::LookRotation(direction, boat.Rotation());
    // Covers a share of the remaining turn: with a step of 0.02 and a steer power of 1 that is 2%
    // per step, so the turn slows as the bow nears the heading.
    boat.SetRotation(Platform::Math::Slerp(boat.Rotation(), look, dt * _steerPower));
    // Read after the rotation is set, so the push follows the new bow, not the input direction.
    const Vector3 forward = boat.Rotation() * Platform::Math::Forward;
    ApplyForceToReachVelocity(*body, forward * _maxSpeed, _power * glm::length(direction), dt);
}

} // namespace Brackwell::Dockmere::Boat
