// A scene object's place: local position, rotation and scale relative to the
// parent, with world-space views and conversions. World values are cached and
// recomputed on the first read after this transform, an ancestor or the
// parent chain changed, so reads are cheap and never stale.
#pragma once

#include <glm/mat4x4.hpp>

#include "platform/core/Math.hpp"

namespace Brackwell::Platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_owner; }
    Transform* Parent() const;
    // Moves the object under parent (null: a root of its scene). With
    // worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) {
        _localPosition = p;
        MarkDirty();
    }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        _localRotation = glm::normalize(q);
        MarkDirty();
    }
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) {
        _localScale = s;
        MarkDirty();
    }
    Vector3 LocalEulerAngles() const { return Math::EulerAngles(_localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) {
        _localRotation = Math::Euler(degrees);
        MarkDirty();
    }

    Vector3 Position() const {
        Refresh();
        return _position;
    }
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const {
        Refresh();
        return _rotation;
    }
    void SetRotation(const Quaternion& world);
    Vector3 EulerAngles() const { return Math::EulerAngles(Rotation()); }
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Math::Euler(degrees)); }
    // World scale, exact without rotated non-uniform scales along the chain.
    Vector3 LossyScale() const {
        Refresh();
        return _lossyScale;
    }

    glm::mat4 LocalToWorldMatrix() const {
        Refresh();
        return _localToWorld;
    }
    glm::mat4 WorldToLocalMatrix() const;

    // Local point to world point (scale, rotation, position).
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // Direction: rotation only, length kept.
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;

    Vector3 Forward() const { return TransformDirection(Math::Forward); }
    Vector3 Up() const { return TransformDirection(Math::Up); }
    Vector3 Right() const { return TransformDirection(Math::Right); }
    // Turns so that Forward points at the world point; keeps the rotation when
    // the target is at the position or straight above or below it.
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Math::Up);

private:
    friend class GameObject;

    // Invalidates the cached world values of this transform and its subtree.
    // A dirty transform's whole subtree is dirty too, so marking stops there.
    void MarkDirty() {
        if (!_dirty) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    // Recomputes the cached world values (the parent's first) when dirty.
    void Refresh() const {
        if (_dirty) Recompute();
    }
    void Recompute() const;

    GameObject* _owner;
    Vector3 _localPosition{0.0f};
    // The world values below are valid while !_dirty; the inverse only once
    // also _inverseValid. Kept beside the local position: a move writes both
    // and so touches one cache line.
    mutable bool _dirty = true;
    mutable bool _inverseValid = false;
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};

    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::mat4 _worldToLocal{1.0f};
    mutable Vector3 _position{0.0f};
    mutable Quaternion _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 _lossyScale{1.0f};
};

} // namespace Brackwell::Platform
