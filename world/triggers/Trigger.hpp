// A trigger zone: a component on an object with a trigger collider that
// detects the objects carrying a T on the same object as their collider.
// Filters may refuse an object on entry. The zone counts each object's
// colliders inside and raises OnEnter on the first, OnExit when the last has
// left, and OnStay for every object inside on each physics step. Disabling
// the zone reports everyone inside as gone; enabling it again hears those
// still inside as entering at the next physics step.
//
// Handlers may change the zone while it reports: each report walks a
// snapshot and checks the object is still inside, alive and active before
// its callback. An object pooled or destroyed inside leaves through the physics
// world's exit report, and the zone keeps no handle to it.
#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ITriggerReceiver.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/rx/Event.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/triggers/ITriggerFilter.hpp"
#include "world/triggers/TriggerFilterBehaviour.hpp"

namespace Brackwell::Dockmere::Gameplay::Triggers {

template <class T>
class Trigger : public Platform::Component, public Platform::ITriggerReceiver {
public:
    struct StayArgs {
        T* DetectedObject = nullptr;
        // The fixed physics step times the time scale.
        float DeltaTime = 0;
    };

    Platform::Event<T&>& OnEnter() { return _onEnter; }
    Platform::Event<const StayArgs&>& OnStay() { return _onStay; }
    Platform::Event<T&>& OnExit() { return _onExit; }

    // The objects inside now, in entry order.
    std::vector<T*> EnumerateEnteredObjects() const {
        std::vector<T*> out;
        FillEnteredObjectsBuffer(out);
        return out;
    }
    void FillEnteredObjectsBuffer(std::vector<T*>& buffer) const {
        buffer.clear();
        for (const auto& e : _entered) {
            if (T* obj = e.Object.Get()) buffer.push_back(obj);
        }
    }
    bool HasEnteredObjects() const {
        return std::any_of(_entered.begin(), _entered.end(), [](const Entry& e) { return e.Object.IsAlive(); });
    }
    bool Contains(const T& obj) const { return Find(&obj) != _entered.end(); }

    // Run-time filters, asked after the scene's ones.
    void AddFilter(std::shared_ptr<ITriggerFilter<T>> filter) {
        if (filter) _dynamicFilters.push_back(std::move(filter));
    }
    void RemoveFilter(const std::shared_ptr<ITriggerFilter<T>>& filter) {
        auto it = std::find(_dynamicFilters.begin(), _dynamicFilters.end(), filter);
        if (it != _dynamicFilters.end()) _dynamicFilters.erase(it);
    }
    void AddFilterBehaviour(TriggerFilterBehaviour<T>& filter) { _filterBehaviours.emplace_back(filter); }

    void OnTriggerEnter(Platform::Collider& other) override {
        T* obj = other.GetGameObject().template GetComponent<T>();
        if (!obj) return;
        for (const auto& h : _filterBehaviours) {
            if (auto* filter = h.Get(); filter && !filter->ShouldPassObject(*obj)) return;
        }
        const auto dynamicFilters = _dynamicFilters;
        for (const auto& filter : dynamicFilters) {
            if (!filter->ShouldPassObject(*obj)) return;
        }
        if (auto it = Find(obj); it != _entered.end()) {
            ++it->Count;
            return;
        }
        _entered.push_back({Platform::Handle<T>(obj), 1});
        _onEnter.Raise(*obj);
    }

    void OnTriggerExit(Platform::Collider& other) override {
        PruneDead();
        T* obj = other.GetGameObject().template GetComponent<T>();
        if (!obj) return;
        auto it = Find(obj);
        if (it == _entered.end()) return;
        if (--it->Count > 0) return;
        _entered.erase(it);
        _onExit.Raise(*obj);
    }

    void OnStepStay() override {
        if (_entered.empty()) return;
        const auto& time = this->GetEngine().GetTime();
        const float dt = time.FixedDeltaTime() * time.TimeScale();
        const auto snapshot = Handles();
        for (const auto& h : snapshot) {
            T* obj = h.Get();
            // One pooled by an earlier handler is leaving: its exit is queued behind this report.
            if (!obj || Find(obj) == _entered.end() || !IsActive(*obj)) continue;
            _onStay.Raise(StayArgs{obj, dt});
        }
    }

    void OnEnable() override { Platform::PhysicsWorld::Of(this->GetEngine()).ReplayEnters(*this); }

    void OnDisable() override {
        const auto snapshot = Handles();
        _entered.clear();
        if (_onExit.HandlerCount() == 0) return;
        for (const auto& h : snapshot) {
            if (T* obj = h.Get()) _onExit.Raise(*obj);
        }
    }

    // "FilterBehaviours": references to filter components, asked in order.
    template <class V>
    void Fields(V& v) { v.Field("FilterBehaviours", _filterBehaviours); }

protected:
    Trigger() = default;
    // A copy takes the scene's filters; not the run-time ones, the handlers or the occupants.
    Trigger(const Trigger& other) : Platform::Component(other), _filterBehaviours(other._filterBehaviours) {}

private:
    struct Entry {
        Platform::Handle<T> Object;
        int Count = 0;
    };

    typename std::vector<Entry>::const_iterator Find(const T* obj) const {
        return std::find_if(_entered.begin(), _entered.end(), [obj](const Entry& e) { return e.Object.Get() == obj; });
    }
    typename std::vector<Entry>::iterator Find(const T* obj) {
        return std::find_if(_entered.begin(), _entered.end(), [obj](const Entry& e) { return e.Object.Get() == obj; });
    }
    // T may be an interface a component implements.
    static bool IsActive(T& obj) {
        if constexpr (std::is_base_of_v<Platform::Component, T>) {
            return obj.GetGameObject().ActiveInHierarchy();
        } else {
            auto* component = dynamic_cast<Platform::Component*>(&obj);
            return !component || component->GetGameObject().ActiveInHierarchy();
        }
    }
    // A T destroyed on its own while its collider stays inside is dropped.
    void PruneDead() {
        std::erase_if(_entered, [](const Entry& e) { return !e.Object.IsAlive(); });
    }
    std::vector<Platform::Handle<T>> Handles() const {
        std::vector<Platform::Handle<T>> out;
        for (const auto& e : _entered) out.push_back(e.Object);
        return out;
    }

    std::vector<Platform::Handle<TriggerFilterBehaviour<T>>> _filterBehaviours;
    std::vector<std::shared_ptr<ITriggerFilter<T>>> _dynamicFilters;
    std::vector<Entry> _entered;
    Platform::Event<T&> _onEnter;
    Platform::Event<const StayArgs&> _onStay;
    Platform::Event<T&> _onExit;
};

} // namespace Brackwell::Dockmere::Gameplay::Triggers
