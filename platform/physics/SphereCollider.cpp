/*
 * Places a sphere collider in world space and exposes its radius as a named field that may not be
 * negative.
 */
#include "platform/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, SphereCollider, "SphereCollider");

WorldShape SphereCollider::ComputeWorldShape() const {
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    // The matrix columns are the scaled axes: lengths 1, 3 and 2 turn a radius of 0.5 into 1.5.
    const float scale = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
    return WorldShape::Sphere(Vector3(m * glm::vec4(Center(), 1.0f)), _radius * scale);
}

template <class V>
void SphereCollider::Fields(V& v) {
    ColliderFields(v);
    v.Field("Radius", _radius, FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(SphereCollider);

} // namespace Brackwell::Platform
