#include "platform/physics/BoxCollider.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_COMPONENT(BoxCollider, "BoxCollider");

namespace {

// The size of each unit mesh ShapeRenderer draws (see RenderShape).
Vector3 UnitMeshSize(RenderShape shape) {
    switch (shape) {
    case RenderShape::Capsule:
    case RenderShape::Cylinder: return {1.0f, 2.0f, 1.0f};
    case RenderShape::Plane: return {1.0f, 0.0f, 1.0f};
    case RenderShape::Box:
    case RenderShape::Sphere: break;
    }
    return Vector3(1.0f);
}

} // namespace

void BoxCollider::Awake() {
    if (_sizeSet) return;
    if (const auto* mesh = GetGameObject().GetComponent<ShapeRenderer>()) {
        _size = glm::abs(UnitMeshSize(mesh->Shape()) * mesh->MeshScale());
        SetCenter(mesh->MeshOffset());
        _sizeSet = true;
    }
}

WorldShape BoxCollider::ComputeWorldShape() const {
    const Transform& t = GetTransform();
    const glm::mat3 axes = glm::mat3_cast(t.Rotation());
    return WorldShape::Box(t.TransformPoint(Center()), axes, glm::abs(_size * t.LossyScale()) * 0.5f);
}

void BoxCollider::ReadFields(FieldReader& reader) {
    ReadColliderFields(reader);
    if (reader.Has("Size")) _sizeSet = true;
    reader.Field("Size", _size);
    if (_size.x < 0 || _size.y < 0 || _size.z < 0) reader.Fail(reader.FieldPath("Size"), "must not be negative");
}

} // namespace Brackwell::Platform
