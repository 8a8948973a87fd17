/*
 * Converts between local and world poses and fills the cached world values on demand. Setters
 * store local values and mark the subtree dirty; a later read reaches Recompute, which brings the
 * parent chain up to date and then composes this transform from it. World setters first turn their
 * input into the parent's space, so the local pose stays the single source.
 */
#include "platform/core/Transform.hpp"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.hpp"

namespace Brackwell::Platform {

Transform* Transform::Parent() const {
    GameObject* parent = _owner->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    _owner->SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

void Transform::MarkSubtreeDirty() {
    _dirty = true;
    // Calls MarkDirty, so a child that is already dirty ends the walk there. Recompute keeps this
    // sound: it refreshes the parent before clearing its own flag, so a clean transform does not
    // sit under a dirty one.
    for (auto& child : _owner->_children) child->_transform.MarkDirty();
}

// Each world value is composed from the parent's in the same order as a walk
// up the chain would, so cached results equal freshly computed ones exactly.
void Transform::Recompute() const {
    const Transform* parent = Parent();
    if (parent) parent->Refresh();
    // Translation * rotation * scale, written out: the rotation's columns
    // scaled, then the position, without two full matrix products.
    const glm::mat3 rotation = glm::mat3_cast(_localRotation);
    const glm::mat4 local(glm::vec4(rotation[0] * _localScale.x, 0.0f), glm::vec4(rotation[1] * _localScale.y, 0.0f),
                          glm::vec4(rotation[2] * _localScale.z, 0.0f), glm::vec4(_localPosition, 1.0f));
    if (parent) {
        _localToWorld = parent->_localToWorld * local;
        _position = Vector3(parent->_localToWorld * glm::vec4(_localPosition, 1.0f));
        _rotation = parent->_rotation * _localRotation;
        _lossyScale = parent->_lossyScale * _localScale;
    } else {
        _localToWorld = local;
        _position = _localPosition;
        _rotation = _localRotation;
        _lossyScale = _localScale;
    }
    // The inverse is only marked stale here; WorldToLocalMatrix computes it on the first request,
    // so transforms that are not asked for it skip the matrix inversion.
    _inverseValid = false;
    _dirty = false;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    Refresh();
    if (!_inverseValid) {
        _worldToLocal = glm::inverse(_localToWorld);
        _inverseValid = true;
    }
    return _worldToLocal;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* parent = Parent();
    // With an unrotated root parent at (10, 0, 0) scaled by 2, world (14, 0, 0) is stored as local
    // (2, 0, 0).
    _localPosition = parent ? parent->InverseTransformPoint(world) : world;
    MarkDirty();
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* parent = Parent();
    // Solves world = parent * local for the local rotation.
    _localRotation = glm::normalize(parent ? glm::inverse(parent->Rotation()) * world : world);
    MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return Rotation() * local; }

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    SetRotation(Math::LookRotation(worldTarget - Position(), worldUp, Rotation()));
}

} // namespace Brackwell::Platform
