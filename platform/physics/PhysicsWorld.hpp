// The physics world of one engine: the enabled colliders on active objects,
// the rigid bodies, and the overlaps already reported. Each fixed step, after
// the fixed-update callbacks, it integrates the bodies, tests every trigger
// against every other collider where at least one of the two is dynamic
// (under a rigid body, an enabled controller or another moving body), then
// reports all exits before all enters, each batch sorted by (trigger creation
// order, other creation order), and last runs OnStepStay.
//
// A report goes to the ITriggerReceiver components on both colliders'
// objects. Reports are taken from a snapshot and checked again before each
// one, so handlers may change the world: a collider a handler disables
// reports its exits right after the current report, and its pending enters
// are dropped. Objects of a scene being unloaded leave silently.
#pragma once

#include "platform/core/FrameSystem.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/physics/WorldShape.hpp"

namespace Brackwell::Platform {

class CharacterController;
class Collider;
class Component;
class Engine;
class GameObject;
class Rigidbody;

class PhysicsWorld : public FrameSystem {
public:
    static constexpr FrameSystemSlot Slot = FrameSystemSlot::Physics;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world (engine.System<PhysicsWorld>()).
    static PhysicsWorld& Of(Engine& engine);

    // (0, -9.81, 0).
    const Vector3& Gravity() const { return _gravity; }

    // One step of dt seconds: integration, reports, stays. The engine runs it
    // with the fixed step after each fixed update pass.
    void Step(float dt);

    // Hits of enabled colliders along the ray (direction need not be unit),
    // nearest first; a ray starting inside a collider does not hit it.
    std::vector<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    bool includeTriggers = false) const;

    // The overlaps reported and not yet ended, as (trigger, other) pairs in report order.
    std::vector<std::pair<Collider*, Collider*>> Overlaps() const;
    std::size_t ColliderCount() const { return _colliders.size(); }
    // The enabled colliders on active objects, in creation order.
    const std::vector<Collider*>& Colliders() const { return _colliders; }
    // Whether the collider, or an object above it, carries a moving body.
    bool IsDynamic(const Collider& collider) const;

    // At the next step, the receiver alone hears an enter for every overlap
    // its object's colliders are in. A zone that forgot its occupants while
    // disabled calls it when enabled again to hear the objects still inside.
    void ReplayEnters(Component& receiver);

    // Objects carrying a moving body (a navigation agent, say) make their
    // colliders and those below them dynamic. Counted: add and remove in pairs.
    void AddMovingObject(const GameObject& object);
    void RemoveMovingObject(const GameObject& object);

    // Called by the components.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void MoveController(CharacterController& controller, const Vector3& motion);

private:
    struct Overlap {
        std::uint64_t TriggerOrder;
        std::uint64_t OtherOrder;
        Handle<Collider> Trigger;
        Handle<Collider> Other;
    };
    struct Report {
        bool Enter;
        Overlap Pair;
        // Set for a replayed enter: only this receiver hears it.
        Handle<Component> OnlyTo;
    };
    // One collider as this step sees it.
    struct Placed {
        Collider* Source;
        std::uint64_t Order;
        WorldShape Shape;
        bool Trigger;
        bool Dynamic;
    };

    void Integrate(float dt);
    void FindOverlaps(std::vector<Placed>& placed, std::vector<std::pair<std::size_t, std::size_t>>& found);
    // Delivers now, or after the running report when a dispatch is under way.
    void Post(Report report);
    void DrainUrgent();
    void Deliver(const Report& report);
    void RunStays();
    bool IsRegistered(const Handle<Collider>& collider) const;
    // The ITriggerReceiver components on the collider's object, in add order.
    const std::vector<Handle<Component>>& ReceiversOf(Collider& collider);
    std::vector<Overlap>::iterator FindOverlap(std::uint64_t triggerOrder, std::uint64_t otherOrder);

    Engine& _engine;
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    std::uint64_t _nextOrder = 1;
    // Registered colliders by creation order.
    std::vector<Collider*> _colliders;
    std::vector<Handle<Rigidbody>> _bodies;
    // Counted sets of objects, sorted by address: every step looks up every
    // collider's ancestors, and a short sorted array answers that fastest.
    using ObjectCounts = std::vector<std::pair<const GameObject*, int>>;
    static void AddTo(ObjectCounts& set, const GameObject* object);
    static void RemoveFrom(ObjectCounts& set, const GameObject* object);
    static bool Contains(const ObjectCounts& set, const GameObject* object);
    ObjectCounts _movers;
    // Changed with every change of _movers; colliders key their kept
    // IsDynamic answer on it.
    std::uint64_t _moversVersion = 1;
    // Objects with an enabled character controller: bodies under them are not integrated.
    ObjectCounts _controllers;
    // Reported and not ended, sorted by (trigger order, other order).
    std::vector<Overlap> _overlaps;
    std::vector<Handle<Component>> _replays;
    std::deque<Report> _urgent;
    bool _dispatching = false;
    struct Bounds {
        Vector3 Min;
        Vector3 Max;
    };
    struct Scratch {
        std::vector<std::size_t> Triggers;
        std::vector<std::size_t> Dynamics;
        std::vector<std::pair<float, std::size_t>> ByMinX;
        // Last step's dynamic colliders and their order by lowest x: while the
        // set is the same, that order is nearly sorted again.
        std::vector<std::size_t> LastDynamics;
        std::vector<std::size_t> LastByMinX;
        std::vector<Bounds> DynamicBounds;
        std::vector<float> MinX;
        std::vector<Report> Exits;
        std::vector<Report> Enters;
        std::vector<Handle<Component>> StayReceivers;
        std::vector<std::size_t> StayEnds;
        std::vector<const GameObject*> StaySeen;
    };
    std::vector<Placed> _placed;
    std::vector<std::pair<std::size_t, std::size_t>> _found;
    Scratch _scratch;
    Disposable _stepPass;
};

} // namespace Brackwell::Platform
