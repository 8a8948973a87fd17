/*
 * Forces and accelerations collect in one sum that the next integration spends, while impulses and
 * velocity changes alter the velocity at once. Enabling and disabling add and remove the body at
 * the engine's physics world. The field list leaves the pending sum out.
 */
#include "platform/physics/Rigidbody.hpp"

#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, Rigidbody, "Rigidbody");

std::string_view EnumName(ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: return "Force";
    case ForceMode::Acceleration: return "Acceleration";
    case ForceMode::Impulse: return "Impulse";
    case ForceMode::VelocityChange: return "VelocityChange";
    }
    // A value without a case yields an empty name.
    return {};
}

Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentBase(other), _mass(other._mass), _drag(other._drag), _velocity(other._velocity),
      _isKinematic(other._isKinematic), _useGravity(other._useGravity) {}

void Rigidbody::SetMass(float mass) {
    // The negated test also rejects NaN; AddForce and Integrate divide by the mass.
    if (!(mass > 0)) throw ArgumentOutOfRange("mass", std::to_string(mass), "A rigid body's mass must be above 0");
    _mass = mass;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: _force += force; break;
    // Integrate divides by the mass again: 3 at mass 2 waits as 6 and acts as 3, unless the mass
    // changes meanwhile.
    case ForceMode::Acceleration: _force += force * _mass; break;
    case ForceMode::Impulse: _velocity += force / _mass; break;
    case ForceMode::VelocityChange: _velocity += force; break;
    }
}

void Rigidbody::Integrate(const Vector3& gravity, float dt) {
    _velocity += (_force / _mass + (_useGravity ? gravity : Vector3(0.0f))) * dt;
    // With drag 2 and dt 0.5 the factor is 0.5; non-negative drag never reverses the velocity.
    _velocity *= 1.0f / (1.0f + _drag * dt);
    Transform& t = GetTransform();
    // Moves by the updated velocity, so a force shifts a resting body in the same step.
    t.SetPosition(t.Position() + _velocity * dt);
    ClearForces();
}

void Rigidbody::OnEnable() { PhysicsWorld::Of(GetEngine()).AddBody(*this); }

void Rigidbody::OnDisable() { PhysicsWorld::Of(GetEngine()).RemoveBody(*this); }

template <class V>
void Rigidbody::Fields(V& v) {
    v.Field("Mass", _mass, FieldRule::Above(0))
        .Field("Drag", _drag, FieldRule::AtLeast(0))
        .Field("Velocity", _velocity)
        .Field("IsKinematic", _isKinematic)
        .Field("UseGravity", _useGravity);
}

DOCKMERE_FIELDS(Rigidbody);

} // namespace Brackwell::Platform
