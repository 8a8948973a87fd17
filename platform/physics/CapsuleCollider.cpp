/*
 * Builds a world capsule from a radius, a height and the object's matrix. ComputeWorldShape
 * extracts the axis and scale and passes them to Place, which is static so that
 * CharacterController can use the same scaling with its own axis.
 */
#include "platform/physics/CapsuleCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, CapsuleCollider, "CapsuleCollider");

WorldShape CapsuleCollider::Place(const Vector3& center, const Vector3& up, const Vector3& scale, float radius,
                                  float height) {
    const Vector3 s = glm::abs(scale);
    const float r = radius * std::max(s.x, s.z);
    // Half the height is never less than the radius, so the segment cannot turn inside out. Radius
    // 0.5 and height 2 at scale (1, 1, 3) give r = 1.5 and half = 1.5: the offset is zero and the
    // capsule is a sphere.
    const float half = std::max(height * s.y * 0.5f, r);
    const Vector3 offset = up * (half - r);
    return WorldShape::Capsule(center - offset, center + offset, r);
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    const Vector3 up(m[1]);
    const Vector3 scale(glm::length(Vector3(m[0])), glm::length(up), glm::length(Vector3(m[2])));
    // A Y axis scaled to zero cannot be normalised, so world up is used.
    return Place(Vector3(m * glm::vec4(Center(), 1.0f)), scale.y > 0 ? up / scale.y : Math::Up, scale, _radius,
                 _height);
}

template <class V>
void CapsuleCollider::Fields(V& v) {
    ColliderFields(v);
    v.Field("Radius", _radius, FieldRule::AtLeast(0)).Field("Height", _height, FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(CapsuleCollider);

} // namespace Brackwell::Platform
