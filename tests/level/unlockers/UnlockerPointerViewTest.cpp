// The trigger pointer of an opened spot: each pointer view makes its own
// indicator without holding up the cut-scene, and an indicator goes (hides,
// then is destroyed) once a character is in its zone, at once when one
// already stands there.
#include <gtest/gtest.h>

#include <memory>

#include "level/quests/IndicatorView.hpp"
#include "level/unlockers/UnlockerTriggerPointerView.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/di/Container.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "world/characters/CharacterIdsProvider.hpp"

namespace Brackwell::Dockmere::Level {
namespace {

using namespace Platform;

// Places pointer views beside trigger zones and walks a character between them, counting the
// indicators that hang under each view. MakeView wires one zone and the shared template into a
// view, and the view's presenter makes the indicator when the state becomes NotLocking. The change
// completes at once, while the indicator lives on until its zone reports a character. A
// cancellation source stands for the level's lifetime.
class UnlockerPointerViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        GameObject& pointer = engine.CreateTemplate("Pointer");
        // Pointers recognises indicators by this component, so the template must carry it.
        pointer.AddComponent<::Brackwell::Quests::IndicatorView>();
        pointerTemplate = TemplateRef("Pointer", pointer);
        container->Build();
    }
    void TearDown() override { container->Dispose(); }

    UnlockerTriggerPointerView& MakeView(const std::string& name, const Vector3& zoneAt) {
        // The zone is an object of its own and not a child of the view's parent, which leaves the
        // indicator as that parent's first child.
        GameObject& zone = engine.CreateObject(name + "Zone");
        zone.GetTransform().SetPosition(zoneAt);
        zone.AddComponent<BoxCollider>(Vector3(2.0f)).SetIsTrigger(true);
        auto& trigger = zone.AddComponent<Gameplay::Triggers::CharacterTrigger>();
        GameObject& parent = engine.CreateObject(name);
        auto& view = parent.AddComponent<UnlockerTriggerPointerView>();
        // Fields are set by name, so these strings have to match the component's own field names.
        SetField(view, "PlayerTrigger", Handle<Gameplay::Triggers::CharacterTrigger>(&trigger));
        SetField(view, "IndicatorViewTemplate", pointerTemplate);
        return view;
    }
    GameObject& MakeCharacter(const Vector3& at) {
        GameObject& o = engine.CreateObject("Walker");
        o.GetTransform().SetPosition(at);
        o.AddComponent<Rigidbody>().SetIsKinematic(true);
        o.AddComponent<CapsuleCollider>(0.4f, 1.8f);
        // The ids are null: these tests need a character in the zone, not a particular one.
        o.AddComponent<Gameplay::Characters::CharacterIdsProvider>(nullptr, nullptr);
        return o;
    }
    // An indicator that is hiding still counts; it drops out only once its object is destroyed.
    int Pointers(UnlockerTriggerPointerView& view) {
        int n = 0;
        for (GameObject* child : view.GetGameObject().Children())
            if (child->GetComponent<::Brackwell::Quests::IndicatorView>()) ++n;
        return n;
    }

    Engine engine;
    TemplateRef pointerTemplate;
    std::shared_ptr<Container> container = Container::CreateRoot();
};

TEST_F(UnlockerPointerViewTest, EachPointerViewMakesItsOwnIndicatorThatGoesWhenACharacterEntersItsZone) {
    auto& here = MakeView("Here", {0, 0, 0});
    // 20 m apart with 2 m boxes, so the walker can be in one zone at a time.
    auto& there = MakeView("There", {20, 0, 0});
    GameObject& walker = MakeCharacter({0, 0, 0});
    // Lets the trigger register the walker before the state changes, which sets up the case of a
    // zone already occupied.
    engine.PhysicsStep();
    auto herePresenter = here.CreatePresenter(*container);
    auto therePresenter = there.CreatePresenter(*container);
    herePresenter->Init(UnlockerState::Locking);
    therePresenter->Init(UnlockerState::Locking);
    EXPECT_EQ(Pointers(here), 0) << "nothing while locked";

    CancellationTokenSource level;
    EXPECT_TRUE(herePresenter->ChangeStateAsync(UnlockerState::NotLocking, level.Token()).IsCompletedSuccessfully());
    EXPECT_TRUE(therePresenter->ChangeStateAsync(UnlockerState::NotLocking, level.Token()).IsCompletedSuccessfully())
        << "the cut-scene does not wait for the pointers";
    EXPECT_EQ(Pointers(here), 1);
    EXPECT_EQ(Pointers(there), 1);
    // The count above is still 1 because hiding has begun but the object has yet to be destroyed.
    EXPECT_TRUE(here.GetGameObject().Child(0).GetComponent<::Brackwell::Quests::IndicatorView>()->IsHiding())
        << "the walker already stands in this zone";
    // Half a second, enough for the hide to finish and the object to go; the other pointer stays
    // because its zone is empty.
    engine.RunFrames(15, 1.0 / 30);
    EXPECT_EQ(Pointers(here), 0) << "hidden, then destroyed";
    EXPECT_EQ(Pointers(there), 1);

    // Moved straight into the second zone, so these frames must cover both noticing the entry and
    // the hide that follows.
    walker.GetTransform().SetPosition({20, 0, 0});
    engine.RunFrames(15, 1.0 / 30);
    EXPECT_EQ(Pointers(there), 0);
    level.Cancel();
}

// No character is made here, so a pointer that vanished could only have gone because of the
// cancelled token.
TEST_F(UnlockerPointerViewTest, TheLevelEndingLeavesAPointerToTheScene) {
    auto& view = MakeView("Far", {0, 0, 0});
    auto presenter = view.CreatePresenter(*container);
    CancellationTokenSource level;
    auto change = presenter->ChangeStateAsync(UnlockerState::NotLocking, level.Token());
    EXPECT_EQ(Pointers(view), 1);
    level.Cancel();
    engine.RunFrames(5, 1.0 / 30);
    EXPECT_EQ(Pointers(view), 1);
    // With the token already cancelled, a further change ends in OperationCanceled, which Result
    // passes on to the caller.
    EXPECT_THROW(presenter->ChangeStateAsync(UnlockerState::NotLocking, level.Token()).Result(), OperationCanceled);
}

} // namespace
} // namespace Brackwell::Dockmere::Level
