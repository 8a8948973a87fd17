// A box collider: Size along the object's local axes around Center. A box
// whose size nobody set takes the bounds of a ShapeRenderer mesh on its
// object when it wakes, so one added at run time fits what is drawn.
#pragma once

#include <glm/mat4x4.hpp>

#include "platform/core/ComponentBase.hpp"
#include "platform/physics/Collider.hpp"

namespace Brackwell::Platform {

class BoxCollider : public ComponentBase<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size) : _size(size), _sizeSet(true) {}

    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size) {
        _size = size;
        _sizeSet = true;
    }

    WorldShape ComputeWorldShape() const override;
    void Awake() override;

    // "IsTrigger", "Center", "Size".
    template <class V>
    void Fields(V& v);

private:
    Vector3 _size{1.0f};
    bool _sizeSet = false;
    // The shape last computed and what it was computed from: a static zone is
    // placed every step, and its matrix rarely changes.
    struct ShapeCache {
        glm::mat4 Matrix{0.0f};
        Vector3 Center{0.0f};
        Vector3 Size{0.0f};
        WorldShape Shape;
        bool Valid = false;
    };
    mutable ShapeCache _cache;
};

} // namespace Brackwell::Platform
