// A sphere collider of Radius around Center; the largest axis of the world
// scale scales the radius.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/physics/Collider.hpp"

namespace Brackwell::Platform {

class SphereCollider : public ComponentBase<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : _radius(radius) {}

    float Radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }

    WorldShape ComputeWorldShape() const override;

    // "IsTrigger", "Center", "Radius".
    template <class V>
    void Fields(V& v);

private:
    float _radius = 0.5f;
};

} // namespace Brackwell::Platform
