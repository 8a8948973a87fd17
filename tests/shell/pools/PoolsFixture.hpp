// A loaded scene wired to a project container that binds one service, a
// template whose component takes that service by injection and notes when it
// was injected and woken, and a shelf object to hold pooled copies.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/persistence/ScriptableId.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/di/Container.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/scene_io/ContainerSceneHooks.hpp"
#include "shell/pools/KeyedTemplatePoolBehaviour.hpp"

namespace PoolsTest {

using namespace Brackwell::Platform;

struct Dock {
    std::string Name = "north dock";
};

class Crate : public ComponentBase<Crate>, public IInjectable {
public:
    Crate() = default;
    // A copy has its own injection and lifecycle history.
    Crate(const Crate& other) : ComponentBase(other) {}

    void Construct(Resolver& resolver) override {
        Injections.push_back(resolver.Resolve<Dock>());
        InjectedBeforeAwake = !Awoken;
    }
    void Awake() override { Awoken = true; }

    std::vector<std::shared_ptr<Dock>> Injections;
    bool InjectedBeforeAwake = false;
    bool Awoken = false;
};

class Tag : public ComponentBase<Tag> {};

class CargoId : public Brackwell::Utils::Persistence::ScriptableId {
public:
    explicit CargoId(const Brackwell::Platform::Guid& guid) { SetGuid(guid); }
};
using CargoKey = std::shared_ptr<const CargoId>;

class CargoRack
    : public ComponentBase<CargoRack, Brackwell::Utils::Pools::KeyedTemplatePoolBehaviour<CargoKey>> {};

class PoolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        project = Container::CreateRoot();
        project->Bind<Dock>().ToSelf().FromInstance(dock);
        project->Build();
        engine.SetSceneHooks(std::make_shared<ContainerSceneHooks>(project));
        engine.RegisterScene("Harbour", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        crateTemplate = &engine.CreateTemplate("Crate");
        crateTemplate->AddComponent<Crate>();
        shelf = &engine.CreateObject("Shelf");
    }

    std::shared_ptr<Dock> dock = std::make_shared<Dock>();
    std::shared_ptr<Container> project;
    Engine engine;
    GameObject* crateTemplate = nullptr;
    GameObject* shelf = nullptr;
};

} // namespace PoolsTest
