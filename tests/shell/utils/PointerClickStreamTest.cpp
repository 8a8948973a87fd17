/*
 * Clicks sent through the event system must reach the subscribers of a component's click stream by
 * way of one trigger component on its object. The fixture gives each test a running engine with
 * one element and a component on it, and Record subscribes a plain recorder to the stream. The
 * stream has to end when the element is destroyed, and asking for it through a dead or null handle
 * has to give one that is already finished.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/EventSystem.hpp"
#include "shell/utils/ComponentReactiveExtension.hpp"
#include "shell/utils/ObservablePointerClickTrigger.hpp"

using namespace Brackwell::Platform;
using Brackwell::Utils::ObservablePointerClickTrigger;
namespace ComponentReactiveExtension = Brackwell::Utils::ComponentReactiveExtension;

namespace {

// An empty component, enough to show that the stream can be asked for from a component that knows
// nothing of clicks.
class Badge : public ComponentBase<Badge> {};

class PointerClickStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Hud", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        element = &engine.CreateObject("BonusButton");
        badge = &element->AddComponent<Badge>();
    }

    struct Recorder {
        std::vector<Vector2> Clicks;
        bool Completed = false;
    };

    // The callbacks hold the recorder by reference, so it has to outlive the subscription; the
    // tests declare it before the Disposable for that reason.
    Disposable Record(Recorder& recorder, const Handle<Component>& component) {
        return ComponentReactiveExtension::OnPointerClickAsObservable(component).Subscribe(
            [&](const PointerEventData& e) { recorder.Clicks.push_back(e.Position); }, {},
            [&] { recorder.Completed = true; });
    }

    static PointerEventData At(float x, float y) {
        PointerEventData data;
        data.Position = {x, y};
        return data;
    }

    Engine engine;
    GameObject* element = nullptr;
    Badge* badge = nullptr;
};

TEST_F(PointerClickStreamTest, ClicksOnTheElementReachEverySubscriberThroughOneTrigger) {
    Recorder first, second;
    Disposable a = Record(first, badge);
    Disposable b = Record(second, badge);
    EXPECT_EQ(element->GetComponents<ObservablePointerClickTrigger>().size(), 1u)
        << "the trigger is added once and reused";

    EventSystem::SendPointerClick(*element, At(10, 20));
    // Disposing of one subscription must leave the shared trigger working for the other, so the
    // second click reaches only the second recorder.
    a.Dispose();
    EventSystem::SendPointerClick(*element, At(30, 40));

    EXPECT_EQ(first.Clicks, (std::vector<Vector2>{{10, 20}}));
    EXPECT_EQ(second.Clicks, (std::vector<Vector2>{{10, 20}, {30, 40}}));
}

TEST_F(PointerClickStreamTest, TheStreamCompletesWhenTheElementIsDestroyed) {
    Recorder live;
    Disposable subscription = Record(live, badge);
    Destroy(*element);
    // Destruction is carried out by the step, so completion is checked after it.
    engine.Step(1.0 / 30);
    EXPECT_TRUE(live.Completed);
}

TEST_F(PointerClickStreamTest, ADestroyedElementGivesAStreamThatCompletesAtOnceWithoutValues) {
    // The handle is taken while the badge still lives, because the raw pointer may not be used
    // once the step has destroyed it.
    Handle<Component> gone(badge);
    Destroy(*element);
    engine.Step(1.0 / 30);
    ASSERT_FALSE(gone.IsAlive());

    Recorder late;
    Disposable subscription = Record(late, gone);
    EXPECT_TRUE(late.Completed);
    EXPECT_TRUE(late.Clicks.empty());
    Recorder none;
    Disposable nothing = Record(none, Handle<Component>());
    EXPECT_TRUE(none.Completed);
}

} // namespace
