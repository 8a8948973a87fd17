/*
 * Enters the collider in the physics world when enabled and takes it out when disabled; repeated
 * calls have no effect.
 */
#include "platform/physics/Collider.hpp"

#include "platform/physics/PhysicsWorld.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

void Collider::OnEnable() { PhysicsWorld::Of(GetEngine()).Register(*this); }

void Collider::OnDisable() { PhysicsWorld::Of(GetEngine()).Unregister(*this); }

} // namespace Brackwell::Platform
