/*
 * Tracks colliders and bodies and turns overlaps into enter, exit and stay calls. A step moves the
 * bodies, places the colliders and finds the pairs holding at least one trigger and one dynamic
 * collider. It compares them with _overlaps, the pairs already reported, then delivers exits,
 * enters and stays in that order. Handlers may change the world meanwhile, so reports they cause
 * wait in _urgent until the current call returns. Much of the code depends on _colliders and
 * _overlaps staying sorted by creation order. MoveController and Raycast work outside the step,
 * from freshly computed shapes.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include "platform/core/FrameSystemCatalog.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/ErrorGuard.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ITriggerReceiver.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/ShapeQueries.hpp"

namespace Brackwell::Platform {

namespace {

// Orders pairs by trigger first, then by the other collider: (1, 9) comes before (2, 3), and (2,
// 3) before (2, 5).
bool KeyLess(std::uint64_t t1, std::uint64_t o1, std::uint64_t t2, std::uint64_t o2) {
    return t1 != t2 ? t1 < t2 : o1 < o2;
}

bool Hears(const Component& c) { return c.IsActiveAndEnabled() && c.GetGameObject().ActiveInHierarchy(); }


template <class Call>
void CallReceivers(std::span<const Handle<Component>> receivers, Call&& call) {
    for (const auto& h : receivers) {
        // Looked up again just before its call, because an earlier handler in the same list may
        // have destroyed or disabled this one.
        Component* c = h.Get();
        if (!c || !Hears(*c)) continue;
        // The result is used unchecked, so each live handle passed in must belong to an
        // ITriggerReceiver.
        auto* receiver = ComponentCast<ITriggerReceiver>(c);
        // The tag is built only for a failure: reports run every step.
        try {
            call(*receiver);
        } catch (const std::exception& e) {
            ErrorGuard::LogException(c->TypeTag(), e);
        } catch (...) {
            ErrorGuard::LogUnknown(c->TypeTag());
        }
    }
}

bool IsUnloading(const Collider& c) { return !c.GetGameObject().GetScene().IsLive(); }

} // namespace

DOCKMERE_FRAME_SYSTEM(PhysicsWorld);

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine) {
    // A tail pass: it follows every fixed-update callback of the step.
    _stepPass = engine.Loop().AddTailCallback(FramePhase::FixedUpdate, "Physics",
                                              [this] { Step(_engine.GetTime().FixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Engine& engine) { return engine.System<PhysicsWorld>(); }

// Lists the receivers on the collider's object, disabled ones included, since CallReceivers checks
// that at call time. The reference points into the collider's cache, which a later call may
// rebuild, so copy it before running handlers.
const std::vector<Handle<Component>>& PhysicsWorld::ReceiversOf(Collider& collider) {
    const GameObject& object = collider.GetGameObject();
    auto& cache = collider._receivers;
    const std::uint64_t version = _engine.StructureVersion();
    const bool valid = collider._receiversVersion == version &&
                       std::all_of(cache.begin(), cache.end(), [](const Handle<Component>& h) { return h.IsAlive(); });
    if (!valid) {
        cache.clear();
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& c = object.ComponentAt(i);
            if (ComponentCast<ITriggerReceiver>(&c)) cache.emplace_back(c);
        }
        collider._receiversVersion = version;
    }
    return cache;
}

// The sets are vectors sorted by address, with a count per object. An object with both a body and
// a controller has count 2 in _movers, so losing one of them still leaves it moving.
void PhysicsWorld::AddTo(ObjectCounts& set, const GameObject* object) {
    auto it = std::lower_bound(set.begin(), set.end(), object, [](const auto& e, const GameObject* o) { return e.first < o; });
    if (it != set.end() && it->first == object) {
        ++it->second;
    } else {
        set.insert(it, {object, 1});
    }
}

void PhysicsWorld::RemoveFrom(ObjectCounts& set, const GameObject* object) {
    auto it = std::lower_bound(set.begin(), set.end(), object, [](const auto& e, const GameObject* o) { return e.first < o; });
    if (it == set.end() || it->first != object) return;
    if (--it->second <= 0) set.erase(it);
}

bool PhysicsWorld::Contains(const ObjectCounts& set, const GameObject* object) {
    auto it = std::lower_bound(set.begin(), set.end(), object, [](const auto& e, const GameObject* o) { return e.first < o; });
    return it != set.end() && it->first == object;
}

void PhysicsWorld::AddMovingObject(const GameObject& object) {
    AddTo(_movers, &object);
    // A new version makes the answers cached by IsDynamic stale.
    ++_moversVersion;
}

void PhysicsWorld::RemoveMovingObject(const GameObject& object) {
    RemoveFrom(_movers, &object);
    ++_moversVersion;
}

// A collider is dynamic when its object or an ancestor is in the moving set, so a child collider
// moves with its parent's body.
bool PhysicsWorld::IsDynamic(const Collider& collider) const {
    // The answer depends only on the collider's ancestors and the moving
    // set: it is kept until either may have changed.
    const std::uint64_t structure = _engine.StructureVersion();
    if (collider._dynamicStructure == structure && collider._dynamicMovers == _moversVersion) return collider._dynamic;
    bool dynamic = false;
    // With no movers at all the walk is skipped and the answer is false.
    for (const GameObject* o = &collider.GetGameObject(); o && !dynamic && !_movers.empty(); o = o->Parent()) {
        dynamic = Contains(_movers, o);
    }
    collider._dynamic = dynamic;
    collider._dynamicStructure = structure;
    collider._dynamicMovers = _moversVersion;
    return dynamic;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider._registered) return;
    // The number is given once and kept through disabling, so a collider enabled again returns to
    // its old place in the order.
    if (collider._creationOrder == 0) collider._creationOrder = _nextOrder++;
    // Appending would break the sort: when 2 is disabled and enabled again among 1, 2 and 3, it
    // has to go back between 1 and 3.
    auto at = std::lower_bound(_colliders.begin(), _colliders.end(), collider._creationOrder,
                               [](const Collider* c, std::uint64_t order) { return c->_creationOrder < order; });
    _colliders.insert(at, &collider);
    collider._registered = true;
    // A controller moves its object without a body, so it counts as a mover. The second set lets
    // Integrate hold back bodies beneath it.
    if (ComponentCast<CharacterController>(&collider)) {
        AddMovingObject(collider.GetGameObject());
        AddTo(_controllers, &collider.GetGameObject());
    }
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider._registered) return;
    // Cleared before any handler runs, so an enter still pending in the current step fails its
    // IsRegistered test.
    collider._registered = false;
    // The list holds raw pointers, so a collider must be unregistered before it is destroyed.
    std::erase(_colliders, &collider);
    if (ComponentCast<CharacterController>(&collider)) {
        RemoveMovingObject(collider.GetGameObject());
        RemoveFrom(_controllers, &collider.GetGameObject());
    }

    // The pairs leave _overlaps before the first exit is posted. Post may call handlers at once,
    // and they may change that list; a later step also finds nothing left to end twice.
    std::vector<Overlap> ended;
    std::erase_if(_overlaps, [&](const Overlap& o) {
        if (o.Trigger.Get() != &collider && o.Other.Get() != &collider) return false;
        ended.push_back(o);
        return true;
    });
    for (auto& o : ended) {
        Collider* a = o.Trigger.Get();
        Collider* b = o.Other.Get();
        // An overlap that ends because its scene is going away is dropped without an exit report.
        if (!a || !b || IsUnloading(*a) || IsUnloading(*b)) continue;
        Post({false, std::move(o), {}});
    }
}

bool PhysicsWorld::IsRegistered(const Handle<Collider>& collider) const {
    const Collider* c = collider.Get();
    return c && c->_registered;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    _bodies.emplace_back(body);
    // Whether the body is kinematic is not asked: the colliders of a kinematic body count as
    // dynamic too.
    AddMovingObject(body.GetGameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    auto it = std::find_if(_bodies.begin(), _bodies.end(), [&](const Handle<Rigidbody>& h) { return h.Get() == &body; });
    // An unknown body leaves before the count is touched; otherwise a second removal could take
    // away a count held by a controller on the same object.
    if (it == _bodies.end()) return;
    _bodies.erase(it);
    RemoveMovingObject(body.GetGameObject());
}

// Only queues the receiver. The next Step sends it an enter for the overlaps its object is already
// part of.
void PhysicsWorld::ReplayEnters(Component& receiver) { _replays.emplace_back(receiver); }

// Binary search by key, valid only while _overlaps stays sorted. Returns the end when the pair is
// not there.
std::vector<PhysicsWorld::Overlap>::iterator PhysicsWorld::FindOverlap(std::uint64_t triggerOrder,
                                                                       std::uint64_t otherOrder) {
    auto it = std::lower_bound(_overlaps.begin(), _overlaps.end(), std::make_pair(triggerOrder, otherOrder),
                               [](const Overlap& o, const std::pair<std::uint64_t, std::uint64_t>& key) {
                                   return KeyLess(o.TriggerOrder, o.OtherOrder, key.first, key.second);
                               });
    if (it != _overlaps.end() && it->TriggerOrder == triggerOrder && it->OtherOrder == otherOrder) return it;
    return _overlaps.end();
}

std::vector<std::pair<Collider*, Collider*>> PhysicsWorld::Overlaps() const {
    std::vector<std::pair<Collider*, Collider*>> out;
    for (const auto& o : _overlaps) {
        // A pair with a destroyed collider is left out, so both pointers are non-null when
        // returned.
        if (o.Trigger && o.Other) out.emplace_back(o.Trigger.Get(), o.Other.Get());
    }
    return out;
}


void PhysicsWorld::Step(float dt) {
    // Bodies move first, so the shapes placed below already show this step's positions.
    Integrate(dt);

    // Scratch kept between steps so a step allocates little.
    std::vector<Placed>& placed = _placed;
    placed.clear();
    // Placed in creation order, which FindOverlaps needs for sorted output. The raw pointers are
    // read only before the first handler runs, so handlers may destroy colliders or start another
    // step that reuses this scratch.
    for (Collider* c : _colliders) placed.push_back({c, c->_creationOrder, c->ComputeWorldShape(), c->IsTrigger(), IsDynamic(*c)});
    std::vector<std::pair<std::size_t, std::size_t>>& found = _found;
    found.clear();
    FindOverlaps(placed, found);

    // Diff the overlaps found against those reported: both are sorted by key.
    // Taken from the scratch and given back at the end, so a step started by
    // a handler finds them empty rather than in use.
    std::vector<Report> exits = std::move(_scratch.Exits);
    std::vector<Report> enters = std::move(_scratch.Enters);
    exits.clear();
    enters.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    // A merge of two sorted lists. With (1, 4) and (2, 5) reported and (1, 4) and (2, 3) found,
    // the first pair matches and is skipped, (2, 3) becomes an enter, and (2, 5) an exit.
    while (i < _overlaps.size() || j < found.size()) {
        const Overlap* old = i < _overlaps.size() ? &_overlaps[i] : nullptr;
        const Placed* t = j < found.size() ? &placed[found[j].first] : nullptr;
        const Placed* o = j < found.size() ? &placed[found[j].second] : nullptr;
        if (old && t && old->TriggerOrder == t->Order && old->OtherOrder == o->Order) {
            ++i;
            ++j;
        } else if (old && (!t || KeyLess(old->TriggerOrder, old->OtherOrder, t->Order, o->Order))) {
            exits.push_back({false, *old, {}});
            ++i;
        } else {
            enters.push_back({true, {t->Order, o->Order, Handle<Collider>(t->Source), Handle<Collider>(o->Source)}, {}});
            ++j;
        }
    }
    // Replays cover the overlaps that were already reported before this step.
    auto replays = std::move(_replays);
    // The queue is emptied before any handler runs, so a replay requested during this step waits
    // for the next one.
    _replays.clear();
    for (const auto& h : replays) {
        Component* receiver = h.Get();
        if (!receiver) continue;
        const GameObject* object = &receiver->GetGameObject();
        for (const auto& o : _overlaps) {
            const Collider* a = o.Trigger.Get();
            const Collider* b = o.Other.Get();
            if (!a || !b) continue;
            // The receiver may be on either side of the pair. Overlaps first found in this step
            // are not in _overlaps yet, so they reach it once, as ordinary enters.
            if (&a->GetGameObject() == object || &b->GetGameObject() == object) enters.push_back({true, o, h});
        }
    }
    // Mixes replays and new enters into one order by pair. Being stable, it keeps replays of the
    // same pair in the order they were requested.
    std::stable_sort(enters.begin(), enters.end(), [](const Report& x, const Report& y) {
        return KeyLess(x.Pair.TriggerOrder, x.Pair.OtherOrder, y.Pair.TriggerOrder, y.Pair.OtherOrder);
    });

    // The old value is restored at the end, so a step started by a handler does not end the outer
    // step's dispatch.
    const bool wasDispatching = _dispatching;
    _dispatching = true;
    for (auto& report : exits) {
        auto it = FindOverlap(report.Pair.TriggerOrder, report.Pair.OtherOrder);
        if (it == _overlaps.end()) continue; // a handler already ended it
        // Removed before delivery, so a handler that disables one of the colliders cannot cause a
        // second exit for this pair.
        _overlaps.erase(it);
        Deliver(report);
        // Reports the handler caused go out before the next one in the list.
        DrainUrgent();
    }
    for (auto& report : enters) {
        auto it = FindOverlap(report.Pair.TriggerOrder, report.Pair.OtherOrder);
        if (report.OnlyTo.IsSet()) {
            // The overlap ended after the replay was made, perhaps by an exit earlier in this
            // step, so there is nothing to replay.
            if (it == _overlaps.end()) continue;
        } else {
            // A handler may have disabled either collider since the test.
            if (it != _overlaps.end() || !IsRegistered(report.Pair.Trigger) || !IsRegistered(report.Pair.Other)) continue;
            // Recorded before delivery: if the handler disables a collider, Unregister finds the
            // pair and sends the matching exit. The insertion point keeps the list sorted for
            // FindOverlap.
            _overlaps.insert(it == _overlaps.end() ? std::upper_bound(_overlaps.begin(), _overlaps.end(), report.Pair,
                                                                      [](const Overlap& x, const Overlap& y) {
                                                                          return KeyLess(x.TriggerOrder, x.OtherOrder,
                                                                                         y.TriggerOrder, y.OtherOrder);
                                                                      })
                                                     : it,
                             report.Pair);
        }
        Deliver(report);
        DrainUrgent();
    }
    // Runs after the enters and exits, so stays reflect the overlaps that remain, including those
    // begun in this step.
    RunStays();
    _dispatching = wasDispatching;
    exits.clear();
    enters.clear();
    _scratch.Exits = std::move(exits);
    _scratch.Enters = std::move(enters);
}

void PhysicsWorld::Integrate(float dt) {
    // No callback runs in here, so the list can be walked as it is.
    for (const auto& h : _bodies) {
        Rigidbody* body = h.Get();
        if (!body || !body->IsActiveAndEnabled()) continue;
        bool underController = false;
        // The walk up the parents is needed only for a free body while some controller is
        // registered.
        if (!body->IsKinematic() && !_controllers.empty()) {
            for (const GameObject* o = &body->GetGameObject(); o && !underController; o = o->Parent()) {
                underController = Contains(_controllers, o);
            }
        }
        if (body->IsKinematic() || underController) {
            // Forces gathered while the body may not move are dropped, so they do not build up and
            // act at once when it is free again.
            body->ClearForces();
        } else {
            body->Integrate(_gravity, dt);
        }
    }
}

// Fills found with index pairs into placed, trigger first, sorted by creation order. A pair of two
// static colliders is not looked for.
void PhysicsWorld::FindOverlaps(std::vector<Placed>& placed, std::vector<std::pair<std::size_t, std::size_t>>& found) {
    auto& triggers = _scratch.Triggers;
    auto& dynamics = _scratch.Dynamics;
    triggers.clear();
    dynamics.clear();
    for (std::size_t k = 0; k < placed.size(); ++k) {
        if (placed[k].Trigger) triggers.push_back(k);
        if (placed[k].Dynamic) dynamics.push_back(k);
    }
    if (triggers.empty()) return;
    // Dynamic colliders sorted by their lowest x: a static zone's candidates
    // are the run whose lowest x lies within its x range widened by the
    // widest dynamic collider. The pairs found are those a test of every
    // pair would find.
    auto& byMinX = _scratch.ByMinX;
    byMinX.clear();
    float widest = 0;
    for (std::size_t k : dynamics) {
        const WorldShape& s = placed[k].Shape;
        widest = std::max(widest, s.BoundsMax.x - s.BoundsMin.x);
    }
    // Only the indices are compared, and the bounds are read afresh. Even if another collider now
    // holds an index, last step's order is just a starting point and the sort still comes out
    // right.
    if (dynamics == _scratch.LastDynamics) {
        // Bodies move little in a step: an insertion sort of last step's
        // order is close to linear, and yields what a full sort would.
        for (std::size_t k : _scratch.LastByMinX) byMinX.emplace_back(placed[k].Shape.BoundsMin.x, k);
        for (std::size_t a = 1; a < byMinX.size(); ++a) {
            const auto item = byMinX[a];
            std::size_t b = a;
            // Entries compare by x and then by index, the same order that std::sort uses below.
            for (; b > 0 && item < byMinX[b - 1]; --b) byMinX[b] = byMinX[b - 1];
            byMinX[b] = item;
        }
    } else {
        for (std::size_t k : dynamics) byMinX.emplace_back(placed[k].Shape.BoundsMin.x, k);
        std::sort(byMinX.begin(), byMinX.end());
        _scratch.LastDynamics = dynamics;
    }
    _scratch.LastByMinX.clear();
    for (const auto& entry : byMinX) _scratch.LastByMinX.push_back(entry.second);
    // Bounds in the same order as byMinX, so position k means the same collider in each of these
    // lists.
    auto& dynamicBounds = _scratch.DynamicBounds;
    auto& minX = _scratch.MinX;
    dynamicBounds.clear();
    minX.clear();
    for (const auto& [x, k] : byMinX) {
        dynamicBounds.push_back({placed[k].Shape.BoundsMin, placed[k].Shape.BoundsMax});
        minX.push_back(x);
    }

    auto test = [&](std::size_t ti, std::size_t oi) {
        // A moving trigger is tested against the whole list, which includes itself.
        if (oi == ti) return;
        const Placed& t = placed[ti];
        const Placed& o = placed[oi];
        // A pair of triggers is tested once, from the earlier one.
        if (o.Trigger && o.Order < t.Order) return;
        if (ShapeQueries::Overlap(t.Shape, o.Shape)) found.emplace_back(ti, oi);
    };
    for (std::size_t ti : triggers) {
        const Placed& t = placed[ti];
        const Vector3 lo = t.Shape.BoundsMin;
        const Vector3 hi = t.Shape.BoundsMax;
        // A moving trigger can also meet static colliders, which the x-sorted list lacks, so it
        // walks everything. That walk is in placed order, so its pairs need no sorting.
        if (t.Dynamic) {
            for (std::size_t oi = 0; oi < placed.size(); ++oi) {
                if (t.Shape.BoundsOverlap(placed[oi].Shape)) test(ti, oi);
            }
            continue;
        }
        const std::size_t groupStart = found.size();
        // For a zone from x 10 to 12 and a widest collider of 3, the search starts at 7: one
        // starting at 6.9 ends by 9.9 and cannot reach the zone.
        auto first = std::lower_bound(minX.begin(), minX.end(), lo.x - widest);
        // The list is sorted by lowest x, so the first one beyond the zone's far side ends the
        // run.
        for (std::size_t k = static_cast<std::size_t>(first - minX.begin()); k < minX.size() && minX[k] <= hi.x; ++k) {
            const Bounds& b = dynamicBounds[k];
            // The loop condition covers one half of the x test; this adds the other half and both
            // halves of y and z before the exact shape test.
            if (lo.x <= b.Max.x && b.Min.y <= hi.y && lo.y <= b.Max.y && b.Min.z <= hi.z && lo.z <= b.Max.z) {
                test(ti, byMinX[k].second);
            }
        }
        // Found in x order; the others' creation order is their place order.
        std::sort(found.begin() + static_cast<std::ptrdiff_t>(groupStart), found.end(),
                  [](const auto& x, const auto& y) { return x.second < y.second; });
    }
    // Colliders are placed in creation order and the triggers walked in it,
    // so the pairs are now sorted by (trigger order, other order).
}

// Outside a dispatch the report is delivered before this returns. Inside one it waits, so a
// handler is not interrupted by calls that it caused itself.
void PhysicsWorld::Post(Report report) {
    _urgent.push_back(std::move(report));
    if (!_dispatching) DrainUrgent();
}

void PhysicsWorld::DrainUrgent() {
    const bool wasDispatching = _dispatching;
    _dispatching = true;
    while (!_urgent.empty()) {
        Report report = std::move(_urgent.front());
        // Taken off the queue before delivery. Reports posted by the handler join the back, and
        // this same loop reaches them in turn.
        _urgent.pop_front();
        Deliver(report);
    }
    _dispatching = wasDispatching;
}

void PhysicsWorld::Deliver(const Report& report) {
    Collider* trigger = report.Pair.Trigger.Get();
    Collider* other = report.Pair.Other.Get();
    // Both colliders must still exist, since each side is told about the other.
    if (!trigger || !other) return;
    const bool enter = report.Enter;
    auto call = [enter](ITriggerReceiver& r, Collider& c) {
        if (enter) {
            r.OnTriggerEnter(c);
        } else {
            r.OnTriggerExit(c);
        }
    };
    if (report.OnlyTo.IsSet()) {
        Component* receiver = report.OnlyTo.Get();
        if (!receiver) return;
        // The receiver is given the collider on the far side: the trigger's own object hears of
        // the other, and anyone else hears of the trigger.
        Handle<Collider> arg(&receiver->GetGameObject() == &trigger->GetGameObject() ? other : trigger);
        CallReceivers(std::span<const Handle<Component>>(&report.OnlyTo, 1), [&](ITriggerReceiver& r) {
            if (Collider* c = arg.Get()) call(r, *c);
        });
        return;
    }
    // Copies: a handler may add components, which renews the caches.
    const auto triggerSide = ReceiversOf(*trigger);
    const auto otherSide = ReceiversOf(*other);
    // The trigger's object hears first. The opposite collider is looked up before each call, so
    // once a handler destroys it, the remaining receivers are skipped.
    CallReceivers(triggerSide, [&](ITriggerReceiver& r) {
        if (Collider* c = report.Pair.Other.Get()) call(r, *c);
    });
    CallReceivers(otherSide, [&](ITriggerReceiver& r) {
        if (Collider* c = report.Pair.Trigger.Get()) call(r, *c);
    });
}

// Calls OnStepStay once per object, however many overlaps it has.
void PhysicsWorld::RunStays() {
    if (_overlaps.empty()) return;
    // Each object's receivers once, in the order first met, copied: handlers
    // may change components. Flat scratch, taken and given back as in Step.
    std::vector<Handle<Component>> receiversOfAll = std::move(_scratch.StayReceivers);
    std::vector<std::size_t> ends = std::move(_scratch.StayEnds);
    std::vector<const GameObject*> seen = std::move(_scratch.StaySeen);
    receiversOfAll.clear();
    ends.clear();
    seen.clear();
    for (const auto& o : _overlaps) {
        for (Collider* c : {o.Trigger.Get(), o.Other.Get()}) {
            if (!c) continue;
            const auto& receivers = ReceiversOf(*c);
            if (receivers.empty()) continue;
            const GameObject* object = &c->GetGameObject();
            // The seen list is sorted by address for a quick lookup, while the receivers keep the
            // order in which their objects were met.
            auto at = std::lower_bound(seen.begin(), seen.end(), object);
            if (at != seen.end() && *at == object) continue;
            seen.insert(at, object);
            receiversOfAll.insert(receiversOfAll.end(), receivers.begin(), receivers.end());
            // Marks where this object's receivers stop: two objects with 2 and 1 receivers give
            // ends 2 and 3, hence the ranges 0 to 2 and 2 to 3.
            ends.push_back(receiversOfAll.size());
        }
    }
    std::size_t begin = 0;
    for (std::size_t end : ends) {
        CallReceivers(std::span<const Handle<Component>>(receiversOfAll.data() + begin, end - begin),
                      [](ITriggerReceiver& r) { r.OnStepStay(); });
        DrainUrgent();
        begin = end;
    }
    receiversOfAll.clear();
    _scratch.StayReceivers = std::move(receiversOfAll);
    _scratch.StayEnds = std::move(ends);
    _scratch.StaySeen = std::move(seen);
}


void PhysicsWorld::MoveController(CharacterController& controller, const Vector3& motion) {
    Transform& transform = controller.GetTransform();
    const Vector3 start = transform.Position();
    // The distance from the transform's position to the capsule's centre. The sweep moves the
    // centre, and subtracting this at the end gives the position back.
    const Vector3 offset = transform.TransformPoint(controller.Center()) - start;
    Vector3 center = start + offset;
    const WorldShape shape = controller.ShapeAt(center);
    const float radius = shape.Radius;
    const float skin = controller.SkinWidth();

    // The static solids the swept capsule could touch.
    Vector3 sweptMin = glm::min(shape.BoundsMin, shape.BoundsMin + motion) - Vector3(skin);
    Vector3 sweptMax = glm::max(shape.BoundsMax, shape.BoundsMax + motion) + Vector3(skin);
    WorldShape swept;
    swept.BoundsMin = sweptMin;
    swept.BoundsMax = sweptMax;
    std::vector<WorldShape> solids;
    for (const Collider* c : _colliders) {
        // Triggers and moving colliders do not stop a controller, and its own capsule must not
        // push it either.
        if (c == &controller || c->IsTrigger() || IsDynamic(*c)) continue;
        WorldShape s = c->ComputeWorldShape();
        if (s.BoundsOverlap(swept)) solids.push_back(s);
    }

    const Vector3 segmentHalf = (shape.SegmentB - shape.SegmentA) * 0.5f;
    // Steps of at most half the radius, so the capsule cannot pass through a
    // thin wall between two of them; after each, push out of what it entered.
    const float length = glm::length(motion);
    // With radius 0.5, a motion of length 1.1 gives 1.1 / 0.25 = 4.4, so 5 steps of 0.22. At least
    // one step runs, so a zero motion still pushes the capsule out of a solid. The upper limit
    // bounds the work for very long motions.
    const int steps = radius > 0 ? std::clamp(static_cast<int>(std::ceil(length / (radius * 0.5f))), 1, 256) : 1;
    const Vector3 stepMotion = motion / static_cast<float>(steps);
    for (int s = 0; s < steps && !solids.empty(); ++s) {
        center += stepMotion;
        // Pushing out of one solid may push into another, as in a corner, so this repeats up to
        // four times and stops at the first pass without a push.
        for (int pass = 0; pass < 4; ++pass) {
            bool pushed = false;
            for (const WorldShape& solid : solids) {
                const auto contact = ShapeQueries::ClosestToSegment(solid, center - segmentHalf, center + segmentHalf);
                // The small tolerance keeps rounding from treating a capsule that merely touches a
                // surface as one inside it.
                if (contact.Separation < radius - 1e-5f) {
                    // Moves only along the normal, by the depth entered: radius 0.5 and separation
                    // 0.3 give a push of 0.2. Motion along the surface is kept, which makes the
                    // capsule slide.
                    center += contact.Normal * (radius - contact.Separation);
                    pushed = true;
                }
            }
            if (!pushed) break;
        }
    }
    // The step loop does not run without solids, so the whole motion is applied here.
    if (solids.empty()) center += motion;

    // Worked out afresh on each move, so a move that meets no solids leaves the controller not
    // grounded.
    bool grounded = false;
    for (const WorldShape& solid : solids) {
        const auto contact = ShapeQueries::ClosestToSegment(solid, center - segmentHalf, center + segmentHalf);
        // Below: the contact pushes up, within 60 degrees of straight up.
        if (contact.Separation <= radius + skin && contact.Normal.y > 0.5f) grounded = true;
    }
    controller._grounded = grounded;
    transform.SetPosition(center - offset);
}


std::vector<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                              bool includeTriggers) const {
    std::vector<RaycastHit> hits;
    const float length = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with a zero direction or a
    // negative distance.
    if (!(length > 0) || !(maxDistance >= 0)) return hits;
    // Normalised, so maxDistance and the reported distances are in world units whatever the length
    // of the direction passed in.
    const Vector3 unit = direction / length;
    for (Collider* c : _colliders) {
        if (c->IsTrigger() && !includeTriggers) continue;
        if (auto hit = ShapeQueries::Raycast(c->ComputeWorldShape(), origin, unit, maxDistance)) {
            hits.push_back({Handle<Collider>(c), hit->Distance, origin + unit * hit->Distance, hit->Normal});
        }
    }
    // Colliders are walked in creation order, so a stable sort breaks ties by it.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
    return hits;
}

} // namespace Brackwell::Platform
