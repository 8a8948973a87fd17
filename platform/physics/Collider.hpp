// The base of the physics shapes. A collider follows its object's world
// transform (scale included) and takes part in the physics world while it is
// enabled on an active object: enabling registers it, disabling,
// deactivating or destroying it reports the exit of every overlap at once.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Math.hpp"
#include "platform/physics/WorldShape.hpp"

namespace Brackwell::Platform {

class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) { _isTrigger = trigger; }
    // The shape's centre in the object's local space.
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center) { _center = center; }

    // The shape where the object is now.
    virtual WorldShape ComputeWorldShape() const = 0;

    // Set once, when the physics world first takes the collider in: reports
    // are sorted by it. Zero before.
    std::uint64_t CreationOrder() const { return _creationOrder; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // A copy has the fields, not the place in the world.
    Collider(const Collider& other) : Component(other), _isTrigger(other._isTrigger), _center(other._center) {}

    // "IsTrigger", "Center".
    template <class V>
    void ColliderFields(V& v) {
        v.Field("IsTrigger", _isTrigger).Field("Center", _center);
    }

private:
    friend class PhysicsWorld;
    bool _isTrigger = false;
    Vector3 _center{0.0f};
    std::uint64_t _creationOrder = 0;
    bool _registered = false;
    // The trigger receivers on the object, kept while its components are the
    // same: a removed one leaves a dead handle, an added one changes the count.
    std::vector<Handle<Component>> _receivers;
    // The engine's StructureVersion when _receivers was made: any component
    // added to or freed from the object since changes it.
    std::uint64_t _receiversVersion = std::numeric_limits<std::uint64_t>::max();
    // PhysicsWorld::IsDynamic's last answer, with the engine's StructureVersion
    // (which changes with any reparenting) and the world's moving-set version
    // it was worked out at.
    mutable bool _dynamic = false;
    mutable std::uint64_t _dynamicStructure = std::numeric_limits<std::uint64_t>::max();
    mutable std::uint64_t _dynamicMovers = 0;
};

} // namespace Brackwell::Platform
