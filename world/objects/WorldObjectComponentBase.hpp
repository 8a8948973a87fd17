// The scene-component form of IWorldObjectComponent: it keeps the blackboard
// and hands each step to a hook, empty by default. A concrete component
// names it as its base: ComponentBase<SpotView, WorldObjectComponentBase<SpotBlackboard>>.
#pragma once

#include <memory>

#include "platform/core/Component.hpp"
#include "world/objects/IWorldObjectComponent.hpp"

namespace Brackwell::Dockmere::Gameplay::World {

template <class T>
class WorldObjectComponentBase : public Platform::Component, public IWorldObjectComponent<T> {
public:
    const std::shared_ptr<T>& Blackboard() const { return _blackboard; }

    void Init(std::shared_ptr<T> blackboard) override {
        _blackboard = std::move(blackboard);
        OnInit();
    }
    void Run() override { OnRun(); }
    void Stop() override { OnStop(); }
    void Clear() override { OnClear(); }

protected:
    virtual void OnInit() {}
    virtual void OnRun() {}
    virtual void OnStop() {}
    virtual void OnClear() {}

private:
    std::shared_ptr<T> _blackboard;
};

} // namespace Brackwell::Dockmere::Gameplay::World
