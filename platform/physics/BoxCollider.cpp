/*
 * Turns a local size and centre into a world box and reads the collider's fields. A size given by
 * constructor, setter or file raises _sizeSet; without it, Awake measures the drawn mesh instead.
 * ComputeWorldShape takes the current matrix on each call and rebuilds the box only when the
 * matrix, centre or size differs from the cached ones.
 */
#include "platform/physics/BoxCollider.hpp"

#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Component, BoxCollider, "BoxCollider");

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
        // The absolute value keeps a mirrored mesh from giving a negative size: a cylinder at mesh
        // scale (0.5, 1, -0.5) gives (0.5, 2, 0.5).
        _size = glm::abs(UnitMeshSize(mesh->Shape()) * mesh->MeshScale());
        // The mesh offset replaces any centre set earlier, so that box and mesh coincide.
        SetCenter(mesh->MeshOffset());
        _sizeSet = true;
    }
}

WorldShape BoxCollider::ComputeWorldShape() const {
    // One world matrix: its columns are the scaled axes.
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    // Compared bit for bit, so a hit returns exactly what computing would.
    if (_cache.Valid && std::memcmp(&_cache.Matrix, &m, sizeof m) == 0 &&
        std::memcmp(&_cache.Center, &Center(), sizeof(Vector3)) == 0 &&
        std::memcmp(&_cache.Size, &_size, sizeof(Vector3)) == 0) {
        return _cache.Shape;
    }
    Vector3 scale;
    glm::mat3 axes;
    for (int i = 0; i < 3; ++i) {
        const Vector3 column(m[i]);
        scale[i] = glm::length(column);
        // An axis scaled to zero has no direction left, so the plain unit axis stands in and
        // avoids a division by zero.
        axes[i] = scale[i] > 0 ? column / scale[i] : Vector3(i == 0, i == 1, i == 2);
    }
    _cache.Matrix = m;
    _cache.Center = Center();
    _cache.Size = _size;
    // Shapes hold half extents: size (2, 1, 1) at scale (3, 1, 1) gives (3, 0.5, 0.5).
    _cache.Shape = WorldShape::Box(Vector3(m * glm::vec4(Center(), 1.0f)), axes, glm::abs(_size * scale) * 0.5f);
    _cache.Valid = true;
    return _cache.Shape;
}

template <class V>
void BoxCollider::Fields(V& v) {
    ColliderFields(v);
    if constexpr (IsFieldReader<V>) {
        // A size in the data counts as set even when it equals the default, so Awake leaves it
        // alone.
        if (v.Has("Size")) _sizeSet = true;
    }
    v.Field("Size", _size);
    if constexpr (IsFieldReader<V>) {
        if (_size.x < 0 || _size.y < 0 || _size.z < 0) v.Fail(v.FieldPath("Size"), "must not be negative");
    }
}

DOCKMERE_FIELDS(BoxCollider);

} // namespace Brackwell::Platform
