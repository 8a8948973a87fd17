// A simple rigid body: each physics step integrates its object's position
// from the forces added since the last step, gravity and drag. There is no
// collision response; a body makes the colliders on its object and below it
// dynamic, so they meet the trigger zones. Kinematic bodies and bodies under
// an enabled character controller are not integrated.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Math.hpp"
#include "platform/physics/ForceMode.hpp"

namespace Brackwell::Platform {

class Rigidbody : public ComponentBase<Rigidbody> {
public:
    Rigidbody() = default;
    // A copy takes the fields, not the forces waiting for the next step.
    Rigidbody(const Rigidbody& other);

    float Mass() const { return _mass; }
    // Non-positive masses are rejected with ArgumentOutOfRange.
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag < 0 ? 0 : drag; }
    const Vector3& Velocity() const { return _velocity; }
    void SetVelocity(const Vector3& velocity) { _velocity = velocity; }
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic) { _isKinematic = kinematic; }
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use) { _useGravity = use; }

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // One step: v += (sum of forces / m + g) dt, v *= 1 / (1 + drag dt),
    // position += v dt; then the forces are cleared. The world calls it.
    void Integrate(const Vector3& gravity, float dt);
    // Drops the forces of this step without moving (kinematic, under a controller).
    void ClearForces() { _force = Vector3(0.0f); }

    void OnEnable() override;
    void OnDisable() override;

    // "Mass", "Drag", "Velocity", "IsKinematic", "UseGravity".
    template <class V>
    void Fields(V& v);

private:
    float _mass = 1;
    float _drag = 0;
    Vector3 _velocity{0.0f};
    bool _isKinematic = false;
    bool _useGravity = true;
    // Accumulated as a force: accelerations are stored times the mass.
    Vector3 _force{0.0f};
};

} // namespace Brackwell::Platform
