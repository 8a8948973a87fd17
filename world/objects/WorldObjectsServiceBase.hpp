// A service over the world objects under one root: Init gives each active
// flow there a blackboard (CreateBlackboard) and initialises it; objects are
// then run and stopped by id. Dispose stops and clears every flow, in list
// order, and then runs the service's own clean-up (OnDispose).
//
// A run is started and left: an error that ends it goes to the task
// library's unobserved-error handler, which logs it.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/tasks/Forget.hpp"
#include "world/objects/WorldObjectBlackboardBase.hpp"
#include "world/objects/WorldObjectFlowBase.hpp"
#include "shell/settings/WorldObjectId.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

template <class TId, class TBlackboard>
    requires std::is_base_of_v<WorldObjectId, TId> && std::is_base_of_v<WorldObjectBlackboardBase, TBlackboard>
class WorldObjectsServiceBase {
public:
    using Flow = WorldObjectFlowBase<TBlackboard>;

    explicit WorldObjectsServiceBase(Platform::Handle<Platform::GameObject> root) : _root(std::move(root)) {}
    virtual ~WorldObjectsServiceBase() = default;
    WorldObjectsServiceBase(const WorldObjectsServiceBase&) = delete;
    WorldObjectsServiceBase& operator=(const WorldObjectsServiceBase&) = delete;

    // The added flows in add order; destroyed ones are skipped.
    std::vector<Flow*> Flows() const {
        std::vector<Flow*> live;
        for (const auto& f : _flows) {
            if (Flow* p = f.Get()) live.push_back(p);
        }
        return live;
    }

    // Adds every active flow under the root, in scene order. InvalidOperation
    // when the root is gone.
    void Init() {
        Platform::GameObject* root = _root.Get();
        if (!root) throw Platform::InvalidOperation("The world objects' root is gone");
        for (Flow* flow : root->template GetComponentsInChildren<Flow>()) AddObject(*flow);
    }

    // A flow added again keeps its one place in Flows and is initialised
    // again with a new blackboard.
    void AddObject(Flow& flow) {
        bool known = false;
        for (const auto& f : _flows) known = known || f.Get() == &flow;
        if (!known) _flows.emplace_back(&flow);
        flow.Init(CreateBlackboard(flow));
        OnAddObject(flow);
    }

    // Start the run of the flow whose blackboard carries the id, without
    // waiting for it. InvalidOperation for an id no flow carries.
    void RunObject(const TId& id) {
        Flow& flow = Find(id);
        Platform::Forget(flow.RunAsync());
        OnRunObject(flow);
    }

    void StopObject(const TId& id) {
        Flow& flow = Find(id);
        flow.Stop();
        OnStopObject(flow);
    }

    virtual void Dispose() {
        auto flows = std::move(_flows);
        _flows.clear();
        for (const auto& f : flows) {
            if (Flow* p = f.Get()) p->Clear();
        }
        OnDispose();
    }

protected:
    virtual void OnAddObject(Flow&) {}
    virtual void OnRunObject(Flow&) {}
    virtual void OnStopObject(Flow&) {}
    virtual void OnDispose() {}
    // A new, empty blackboard; a service that puts the id or other data in
    // it overrides this.
    virtual std::shared_ptr<TBlackboard> CreateBlackboard(Flow&) { return std::make_shared<TBlackboard>(); }

private:
    Flow& Find(const TId& id) {
        for (Flow* flow : Flows()) {
            const auto& blackboard = flow->Blackboard();
            if (blackboard && blackboard->Id && *blackboard->Id == id) return *flow;
        }
        throw Platform::InvalidOperation("No world object has the id '" + id.Name() + "'");
    }

    Platform::Handle<Platform::GameObject> _root;
    std::vector<Platform::Handle<Flow>> _flows;
};

} // namespace Brackwell::Dockmere::Gameplay::World
