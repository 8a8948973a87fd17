// The character controller: an upright capsule collider (Radius, Height,
// Center, SkinWidth) that moves only when told to. Move sweeps the capsule
// from where the transform is now and slides it along the static solid
// colliders it meets; afterwards IsGrounded says whether something static
// holds it from below. Setting the position or the parent therefore
// teleports. A disabled controller has no collider and does not move.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/physics/Collider.hpp"

namespace Brackwell::Platform {

class CharacterController : public ComponentBase<CharacterController, Collider> {
public:
    CharacterController() = default;
    // A copy has the dimensions, not the contact state.
    CharacterController(const CharacterController& other);

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height; }
    float SkinWidth() const { return _skinWidth; }
    void SetSkinWidth(float skin) { _skinWidth = skin < 0 ? 0 : skin; }

    void Move(const Vector3& motion);
    bool IsGrounded() const { return _grounded; }

    WorldShape ComputeWorldShape() const override;
    // The capsule with its centre at a world point.
    WorldShape ShapeAt(const Vector3& worldCenter) const;

    // "Center", "Radius", "Height", "SkinWidth". A controller is never a trigger.
    template <class V>
    void Fields(V& v);

private:
    friend class PhysicsWorld;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _skinWidth = 0.08f;
    bool _grounded = false;
};

} // namespace Brackwell::Platform
