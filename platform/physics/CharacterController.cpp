/*
 * Gives the controller its upright capsule and passes its moves to the physics world. Move only
 * forwards: PhysicsWorld sweeps the capsule through ShapeAt, then writes the transform and the
 * grounded flag.
 */
#include "platform/physics/CharacterController.hpp"

#include "platform/core/Transform.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, CharacterController, "CharacterController");

CharacterController::CharacterController(const CharacterController& other)
    : ComponentBase(other), _radius(other._radius), _height(other._height), _skinWidth(other._skinWidth) {}

void CharacterController::Move(const Vector3& motion) {
    // Returning here also leaves the grounded flag as the last move set it.
    if (!IsActiveAndEnabled()) return;
    PhysicsWorld::Of(GetEngine()).MoveController(*this, motion);
}

WorldShape CharacterController::ShapeAt(const Vector3& worldCenter) const {
    // World up is used instead of the object's own Y axis, so tilting the object does not tilt the
    // capsule. Only its scale counts.
    return CapsuleCollider::Place(worldCenter, Math::Up, GetTransform().LossyScale(), _radius, _height);
}

WorldShape CharacterController::ComputeWorldShape() const { return ShapeAt(GetTransform().TransformPoint(Center())); }

template <class V>
void CharacterController::Fields(V& v) {
    // The centre is private to the base class, so it goes through a local copy and back through
    // the setter.
    Vector3 center = Center();
    v.Field("Center", center)
        .Field("Radius", _radius, FieldRule::AtLeast(0))
        .Field("Height", _height, FieldRule::AtLeast(0))
        .Field("SkinWidth", _skinWidth, FieldRule::AtLeast(0));
    SetCenter(center);
}

DOCKMERE_FIELDS(CharacterController);

} // namespace Brackwell::Platform
