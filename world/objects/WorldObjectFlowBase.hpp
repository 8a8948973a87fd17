// The controller of one world object. Init hands the blackboard to every
// world-object component on the flow's object and its active children (in
// scene order) and remembers them; a run marks the flow active, runs those
// components and then the flow's own OnRunAsync; a stop ends that and stops
// them; a clear also forgets them, so the flow needs a new Init.
//
// A concrete flow names it as its base:
//     class SpotFlow : public ComponentBase<SpotFlow, WorldObjectFlowBase<SpotBlackboard>>
// OnRunAsync should watch RunToken(): a stop, and the flow's destruction,
// cancel it.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tasks/Task.hpp"
#include "world/objects/IWorldObjectComponent.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

template <class T>
class WorldObjectFlowBase : public Platform::Component {
public:
    WorldObjectFlowBase() = default;
    // A copy (an instantiated object) starts un-initialised.
    WorldObjectFlowBase(const WorldObjectFlowBase& other) : Platform::Component(other) {}
    ~WorldObjectFlowBase() override { CancelRun(); }
    // The run is cancelled while the flow is still whole.
    void OnDestroy() override { CancelRun(); }

    const std::shared_ptr<T>& Blackboard() const { return _blackboard; }
    bool IsActive() const { return _isActive; }
    // The components found at the last Init, in scene order; destroyed ones are skipped.
    std::vector<IWorldObjectComponent<T>*> Components() const {
        std::vector<IWorldObjectComponent<T>*> live;
        for (const auto& c : _components) {
            if (auto* p = c.Get()) live.push_back(p);
        }
        return live;
    }

    virtual void Init(std::shared_ptr<T> blackboard) {
        _blackboard = std::move(blackboard);
        _components.clear();
        Platform::GameObject& owner = GetGameObject();
        for (auto* c : owner.GetComponents<IWorldObjectComponent<T>>()) _components.emplace_back(c);
        for (Platform::GameObject* child : owner.Children()) {
            for (auto* c : child->template GetComponentsInChildren<IWorldObjectComponent<T>>()) {
                _components.emplace_back(c);
            }
        }
        for (auto* c : Components()) c->Init(_blackboard);
        OnInit();
    }

    // Completes when OnRunAsync does, with its error or cancellation.
    virtual Platform::Task<> RunAsync() {
        CancelRun();
        _run = std::make_unique<Platform::CancellationTokenSource>();
        _isActive = true;
        for (auto* c : Components()) c->Run();
        auto run = OnRunAsync();
        co_await run;
    }

    virtual void Stop() {
        _isActive = false;
        CancelRun();
        OnStop();
        for (auto* c : Components()) c->Stop();
    }

    virtual void Clear() {
        Stop();
        OnClear();
        for (auto* c : Components()) c->Clear();
        _components.clear();
    }

protected:
    virtual void OnInit() {}
    virtual Platform::Task<> OnRunAsync() { return Platform::CompletedTask(); }
    virtual void OnStop() {}
    virtual void OnClear() {}

    // Cancelled when the current run is stopped or the flow goes.
    Platform::CancellationToken RunToken() const { return _run ? _run->Token() : Platform::CancellationToken(); }

private:
    void CancelRun() {
        if (_run) _run->CancelThenDispose();
        _run.reset();
    }

    std::shared_ptr<T> _blackboard;
    bool _isActive = false;
    std::vector<Platform::Handle<IWorldObjectComponent<T>>> _components;
    std::unique_ptr<Platform::CancellationTokenSource> _run;
};

} // namespace Brackwell::Dockmere::Gameplay::World
