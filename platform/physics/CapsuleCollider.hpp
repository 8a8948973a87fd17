// A capsule collider standing along the object's local Y axis: Height from
// end to end (at least the diameter), Radius around Center.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/physics/Collider.hpp"

namespace Brackwell::Platform {

class Transform;

class CapsuleCollider : public ComponentBase<CapsuleCollider, Collider> {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height) : _radius(radius), _height(height) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    float Height() const { return _height; }
    void SetHeight(float height) { _height = height; }

    WorldShape ComputeWorldShape() const override;

    // "IsTrigger", "Center", "Radius", "Height".
    template <class V>
    void Fields(V& v);

    // The capsule at `center` (world) along `up`, scaled by the world scale:
    // the radius by the larger of x and z, the height by y.
    static WorldShape Place(const Vector3& center, const Vector3& up, const Vector3& scale, float radius, float height);

private:
    float _radius = 0.5f;
    float _height = 2.0f;
};

} // namespace Brackwell::Platform
