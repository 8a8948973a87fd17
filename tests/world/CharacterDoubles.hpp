// Doubles shared by the character and player tests: animations that record
// what they were told, the player-upgrade levels in memory, a game camera at
// a test object, and a products stack over one pooled product template.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "platform/text/Guid.hpp"
#include "shell/products/ProductTemplatePoolBehaviour.hpp"
#include "shell/settings/GameplayUpgradeKind.hpp"
#include "shell/ui/IGameCameraProvider.hpp"
#include "shell/upgrades/IUpgradesLevelStorage.hpp"
#include "world/characters/CharacterAnimationsBase.hpp"
#include "world/stacking/BoxItemsStackShape.hpp"
#include "world/stacking/ItemStackPushStubAnimation.hpp"
#include "world/stacking/ItemsStackSlotsPool.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace CharacterTests {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;

// Each call is appended, repeats included, so a test can check how often a flag was sent as well
// as its last value.
class RecordingAnimations : public ComponentBase<RecordingAnimations, Gameplay::Characters::CharacterAnimationsBase> {
public:
    void SetRunning(bool isRunning) override { Running.push_back(isRunning); }
    void SetHasStack(bool hasStack) override { HasStack.push_back(hasStack); }
    // The character's steps are made by the test: a value pushed into Steps reaches whoever
    // subscribed here.
    Observable<Vector3> OnStepAsObservable() const override { return Steps->AsObservable(); }
    // The token is ignored, because the task has no wait in it that could be cancelled.
    Task<> PlayFlexAsync(CancellationToken) override { return Done(); }
    Task<> PlayEquipAsync(CancellationToken) override { return Done(); }

    std::vector<bool> Running;
    std::vector<bool> HasStack;
    std::shared_ptr<Subject<Vector3>> Steps = std::make_shared<Subject<Vector3>>();

private:
    // A coroutine with nothing to await, so code that awaits an animation goes on without any game
    // time passing.
    static Task<> Done() { co_return; }
};

// Levels are held for each kind and nothing is saved, so every instance starts from level 0.
class MemoryLevels : public Upgrades::IUpgradesLevelStorage<Configs::GameplayUpgradeKind> {
public:
    ReadOnlyReactiveProperty<int> GetLevelProp(Configs::GameplayUpgradeKind kind) override { return Prop(kind).AsReadOnly(); }
    // Raises the level by one with no upper limit and returns the new level: the first call on an
    // untouched kind gives 1.
    int Upgrade(Configs::GameplayUpgradeKind kind) override {
        Prop(kind).SetValue(Prop(kind).Value() + 1);
        return Prop(kind).Value();
    }
    // Jumps straight to a level, up or down, through the same property that GetLevelProp reads.
    void Set(Configs::GameplayUpgradeKind kind, int level) { Prop(kind).SetValue(level); }

private:
    // Reading, upgrading and setting all come through here, so they work on one property for each
    // kind, whichever of them is called first.
    ReactiveProperty<int>& Prop(Configs::GameplayUpgradeKind kind) {
        // Indexing the map adds an empty pointer for a new kind, which the next line fills with a
        // property at level 0.
        auto& slot = _levels[kind];
        if (!slot) slot = std::make_unique<ReactiveProperty<int>>(0);
        return *slot;
    }
    std::map<Configs::GameplayUpgradeKind, std::unique_ptr<ReactiveProperty<int>>> _levels;
};

// The camera object is not owned and has to outlive this provider.
class ObjectCamera : public Ui::IGameCameraProvider {
public:
    explicit ObjectCamera(GameObject& camera) : _camera(&camera) {}
    Transform& GameCameraTransform() const override { return _camera->GetTransform(); }

private:
    GameObject* _camera;
};

// A products stack on `carrier`: one slot per layer, pushes land at once.
struct ProductStackRig {
    // Builds the pool, the slots and the stack as a scene would, setting the fields by name. The
    // carrier gets the shape, the push animation and the stack as components, so a rig is meant
    // for a carrier that has none of them yet.
    ProductStackRig(Engine& engine, GameObject& carrier) {
        GameObject& item = engine.CreateTemplate("Crate");
        pool = &engine.CreateObject("ProductPool").AddComponent<Products::ProductTemplatePoolBehaviour>();
        std::vector<Brackwell::Utils::Pools::TemplateBinding<Products::ProductPersistenceIdRef>> bindings;
        // The member initialisers have run before this body, so crate is already set. The same id
        // is used for the binding, for pushes and for pops, which is how the pool finds the
        // template.
        bindings.push_back({crate, TemplateRef("Crate", item)});
        SetField(*pool, "Bindings", std::move(bindings));
        slots = &engine.CreateObject("Slots").AddComponent<ItemsStacking::ItemsStackSlotsPool>();
        // The units' parent is a child of the carrier, so the stacked items move with it.
        GameObject& units = engine.CreateObject("Units", &carrier);
        auto& shape = carrier.AddComponent<ItemsStacking::BoxItemsStackShape>();
        shape.SetLayout({1, 1}, {1, 1, 1}, {0, 0, 0});
        auto& stub = carrier.AddComponent<ItemsStacking::ItemStackPushStubAnimation>();
        stack = &carrier.AddComponent<ItemsStacking::ProductsStack>();
        SetField(*stack, "Shape", Handle<ItemsStacking::ItemsStackShape>(shape));
        SetField(*stack, "UnitsParent", Handle<GameObject>(units));
        SetField(*stack, "PushAnimation", Handle<ItemsStacking::ItemStackPushAnimation>(stub));
        // Called last, once the shape, the parent and the animation are in their fields; it hands
        // over the item pools and the slots.
        stack->Construct(std::make_shared<Brackwell::Utils::Pools::SceneKeyedObjectPoolsStorage<Products::ProductPersistenceIdRef>>(
                            Handle<ItemsStacking::ProductsStack::ItemsPool>(pool)),
                        Handle<ItemsStacking::ItemsStackSlotsPool>(slots));
    }
    void Push(int n = 1) {
        for (int i = 0; i < n; ++i) stack->Push({crate, false});
    }
    // The result is dropped, so a pop that finds no crate passes unnoticed here; a test has to
    // look at the stack itself.
    void Pop() {
        ItemsStacking::ItemPopResult popped;
        stack->TryPop(crate, popped);
    }

    // The parse result is dereferenced unchecked, so the text has to stay a valid GUID.
    std::shared_ptr<const Products::ProductPersistenceId> crate =
        Products::ProductPersistenceId::Create("Crate", *Guid::TryParse("c0c0c0c0-1111-4222-8333-444455556666"));
    // These point at components that belong to the engine's objects, so the rig may be used only
    // while those live.
    Products::ProductTemplatePoolBehaviour* pool = nullptr;
    ItemsStacking::ItemsStackSlotsPool* slots = nullptr;
    ItemsStacking::ProductsStack* stack = nullptr;
};

} // namespace CharacterTests
