#include "platform/physics/SphereCollider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_COMPONENT(SphereCollider, "SphereCollider");

WorldShape SphereCollider::ComputeWorldShape() const {
    const Transform& t = GetTransform();
    const Vector3 s = glm::abs(t.LossyScale());
    return WorldShape::Sphere(t.TransformPoint(Center()), _radius * std::max({s.x, s.y, s.z}));
}

void SphereCollider::ReadFields(FieldReader& reader) {
    ReadColliderFields(reader);
    reader.Field("Radius", _radius, FieldRule::AtLeast(0));
}

} // namespace Brackwell::Platform
