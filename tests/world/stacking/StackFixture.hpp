// The smallest scene a stack needs: a keyed pool of plain item templates
// ("A", "B", "C"), the slot pool, and a stack with a one-slot-per-layer box
// shape, a stub and a fly push animation under a carrier object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/FieldAssigner.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "shell/pools/KeyedTemplatePoolBehaviour.hpp"
#include "shell/pools/SceneKeyedObjectPoolsStorage.hpp"
#include "world/stacking/BoxItemsStackShape.hpp"
#include "world/stacking/ItemStackFlyPushAnimation.hpp"
#include "world/stacking/ItemStackPushStubAnimation.hpp"
#include "world/stacking/ItemsStack.hpp"
#include "world/stacking/ItemsStackSlotsPool.hpp"

namespace StackTests {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::ItemsStacking;

// Builds one engine scene afresh for each test, with an item pool, a slot pool and a carrier
// holding a stack and its parts. Set-up makes the templates before the bindings that refer to
// them, assigns the components' fields by name, and last hands the stack its two pools. Tests then
// push units, let time pass in fixed steps and read the slots back as a list of keys. The raw
// pointers refer to objects created in the engine, so they must not be used after those objects
// are destroyed.
class NamePool : public ComponentBase<NamePool, Brackwell::Utils::Pools::KeyedTemplatePoolBehaviour<std::string>> {};
class NameStack : public ComponentBase<NameStack, ItemsStack<std::string>> {};

// A power of two has no rounding error in binary, so steps add up exactly: eight of them make
// 0.25.
constexpr double Dt = 1.0 / 32;

class StackFixture : public ::testing::Test {
public:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        std::vector<Brackwell::Utils::Pools::TemplateBinding<std::string>> bindings;
        for (const char* key : {"A", "B", "C"}) {
            GameObject& t = engine.CreateTemplate(std::string("Item") + key);
            bindings.push_back({key, TemplateRef(std::string("Item") + key, t)});
        }
        pool = &engine.CreateObject("Pool").AddComponent<NamePool>();
        SetField(*pool, "Bindings", std::move(bindings));
        slots = &engine.CreateObject("Slots").AddComponent<ItemsStackSlotsPool>();

        carrier = &engine.CreateObject("Carrier");
        carrier->GetTransform().SetPosition({10, 0, 0});
        units = &engine.CreateObject("Units", carrier);
        shape = &carrier->AddComponent<BoxItemsStackShape>();
        // With one slot per layer and a height of 1, slot i has its centre at i + 0.5 above the
        // units' parent. Many expected positions in the tests rest on this, such as 2.5 for slot
        // 2.
        shape->SetLayout({1, 1}, {1, 1, 1}, {0, 0, 0});
        stub = &carrier->AddComponent<ItemStackPushStubAnimation>();
        fly = &carrier->AddComponent<ItemStackFlyPushAnimation>();
        stack = &carrier->AddComponent<NameStack>();
        SetField(*stack, "Shape", Handle<ItemsStackShape>(shape));
        SetField(*stack, "UnitsParent", Handle<GameObject>(units));
        SetField(*stack, "PushAnimation", Handle<ItemStackPushAnimation>(stub));
        // A little over three steps of Dt, which lets a test stop in the middle of a move.
        SetField(*stack, "SingleCompactionDuration", 0.1f);
        // The pools as the scene's installer binds them: a view of the pool object.
        stack->Construct(std::make_shared<Brackwell::Utils::Pools::SceneKeyedObjectPoolsStorage<std::string>>(
                             Handle<NameStack::ItemsPool>(pool)),
                         Handle<ItemsStackSlotsPool>(slots));
    }

    // Call this before the push that should fly. Only the animation differs from what SetUp
    // assigned; the other three fields get the same values again.
    void UseFly() {
        SetField(*stack, "Shape", Handle<ItemsStackShape>(shape));
        SetField(*stack, "UnitsParent", Handle<GameObject>(units));
        SetField(*stack, "PushAnimation", Handle<ItemStackPushAnimation>(fly));
        SetField(*stack, "SingleCompactionDuration", 0.1f);
    }

    void Push(const char* key, bool animated = false) { stack->Push({key, animated}); }

    // The key in each slot, bottom up; "-" for a hole.
    std::vector<std::string> Layout() const {
        // Goes through the slots and not the units, so a hole gets an entry of its own: units in
        // slots 0 and 2 give three entries. For each slot it looks for the unit whose slot equals
        // it.
        std::vector<std::string> out;
        auto held = stack->Units();
        for (const auto& slot : stack->Slots()) {
            std::string key = "-";
            for (const auto& unit : held) {
                const ItemsStackSlot* s = stack->SlotOf(*unit.Item.Get());
                // A unit for which the stack knows no slot is passed over, so its key does not
                // show in the layout.
                if (s && *s == slot) key = unit.Key;
            }
            out.push_back(key);
        }
        return out;
    }

    void RunFor(double seconds) { engine.RunFor(seconds, Dt); }

    Engine engine;
    NamePool* pool = nullptr;
    ItemsStackSlotsPool* slots = nullptr;
    GameObject* carrier = nullptr;
    GameObject* units = nullptr;
    BoxItemsStackShape* shape = nullptr;
    ItemStackPushStubAnimation* stub = nullptr;
    ItemStackFlyPushAnimation* fly = nullptr;
    NameStack* stack = nullptr;
};

// Checks each axis by itself, so a failure shows which one is off. The tolerance absorbs float
// rounding from the transforms.
inline void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

} // namespace StackTests
