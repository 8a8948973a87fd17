// What the player sees and what the harbour does about a quest: the pointer
// over a running quest's target (replaced when the quest runs again, hidden
// with its animation when it completes), the camera flight that always hands
// the camera back, the reactions (once for a quest already in their state,
// a failure logged without stopping anyone else) and the tutorial flight
// count that a reaction run again never raises twice.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/camera/ICameraTargetingService.hpp"
#include "level/level/LevelObjectPersistenceIdProvider.hpp"
#include "level/quests/IndicatorView.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/TemplateRef.hpp"
#include "progression/quests/DoOnQuestStateChanged.hpp"
#include "progression/quests/QuestDepartureAreaProvider.hpp"
#include "progression/quests/QuestPresenter.hpp"
#include "progression/quests/QuestRunningCameraMovePresenter.hpp"
#include "progression/quests/QuestView.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "shell/persistence/DepartureAreaPrependingConditionsPassedPersistentComponent.hpp"
#include "tests/progression/quests/QuestFixture.hpp"

namespace Brackwell::Quests::Testing {
namespace {

// A focus request the test serves by hand.
struct FocusRecord {
    // The record is shared by the test and the handle: the test sets Focused, and the handle's
    // owner sets Finished when it gives the camera back.
    bool Focused = false;
    bool Finished = false;
    // A handle is kept instead of a pointer because the flight destroys its target, and the test
    // asks afterwards whether it is still alive.
    Platform::Handle<Platform::GameObject> Target;
    // The position is copied when the request is made, since the target may be gone by the time it
    // is checked.
    Platform::Vector3 TargetAt{0.0f};
    Platform::Event<::Brackwell::Cameras::ICameraTargetingHandle&> OnFocused;
};

// The handle keeps no state of its own. Everything is in the shared record, so the test can still
// read Finished after the flight has dropped the handle.
class ManualFocusHandle : public ::Brackwell::Cameras::ICameraTargetingHandle {
public:
    explicit ManualFocusHandle(std::shared_ptr<FocusRecord> record) : _record(std::move(record)) {}
    // The handler is dropped and an empty token returned, because IsProcessingStarted already
    // answers true and there is no start left to announce.
    Platform::EventToken AddProcessingStarted(Handler) override { return {}; }
    void RemoveProcessingStarted(Platform::EventToken) override {}
    // A handler added after the focus is not called for it, so a caller has to look at IsFocused
    // as well.
    Platform::EventToken AddFocused(Handler handler) override { return _record->OnFocused.Add(std::move(handler)); }
    void RemoveFocused(Platform::EventToken token) override { _record->OnFocused.Remove(token); }
    bool IsProcessingStarted() const override { return true; }
    bool IsFocused() const override { return _record->Focused; }
    void Finish() override { _record->Finished = true; }

private:
    std::shared_ptr<FocusRecord> _record;
};

// Requests wait in order until the test calls Focus. This lets a test stop the flight at a chosen
// stage, such as between the request and the focus.
class ManualCameras : public ::Brackwell::Cameras::ICameraTargetingService {
public:
    std::vector<std::shared_ptr<FocusRecord>> Requests;
    std::unique_ptr<::Brackwell::Cameras::ICameraTargetingHandle> Enqueue(Platform::Transform& transform) override {
        auto record = std::make_shared<FocusRecord>();
        record->Target = Platform::Handle<Platform::GameObject>(&transform.GetGameObject());
        record->TargetAt = transform.Position();
        Requests.push_back(record);
        return std::make_unique<ManualFocusHandle>(record);
    }
    // The overrides are ignored, and both forms are recorded alike.
    std::unique_ptr<::Brackwell::Cameras::ICameraTargetingHandle> Enqueue(
        Platform::Transform& transform, const ::Brackwell::Cameras::CameraTargetingOverrides&) override {
        return Enqueue(transform);
    }
    void Focus(FocusRecord& record) {
        // The flag is set before the event, so a handler that asks the real handle finds it
        // focused.
        record.Focused = true;
        // The handlers get a stand-alone handle without a record, which merely satisfies the
        // event's signature. They must not query or finish it, as those calls would follow a null
        // record.
        ManualFocusHandle handle(nullptr);
        record.OnFocused.Raise(handle);
    }
};

// Reactions that record their calls, and one that fails.
class RecordingReaction : public Platform::ComponentBase<RecordingReaction, Dockmere::Quests::DoOnQuestStateChanged> {
public:
    // The count rises before the throw, so a failed call counts as well.
    int Calls = 0;
    bool Fails = false;
    // The base class fields are passed on, which is what lets the tests set Quest and State on
    // this type by name.
    template <class V>
    void Fields(V& v) {
        DoOnQuestStateChanged::Fields(v);
    }

protected:
    void OnQuestStateChanged() override {
        ++Calls;
        if (Fails) throw Platform::ArgumentOutOfRange("id", "AreaA", "Not found");
    }
};

class QuestPresentationTest : public QuestFixture {
protected:
    void SetUp() override {
        // The base goes first, as it builds the container and loads the scene that the pointer
        // objects are used in.
        QuestFixture::SetUp();
        Platform::GameObject& pointer = engine.CreateTemplate("Pointer");
        pointer.AddComponent<IndicatorView>();
        pointerTemplate = Platform::TemplateRef("Pointer", pointer);
        // The kiosk's position is the base of every position checked below: (4, 0, 2) plus (0, 2,
        // 0) puts the pointer at (4, 2, 2), and plus (0, 1, 0) puts the camera target at (4, 1,
        // 2).
        locator->Unlockers = {{Kiosk->Guid(), false, Platform::Vector3(4, 0, 2)}};
    }

    // Quest, view and presenter share one object, and the presenter links the other two. The quest
    // is returned before Init, so the presenter is already wired when the test starts it.
    Quest& PointedQuest(bool showIndicator) {
        Quest& quest = MakeQuest("Kiosk", UnlockData(Kiosk), false);
        Platform::SetField(quest, "ShowIndicator", showIndicator);
        Platform::SetField(quest, "IndicatorOffset", Platform::Vector3(0, 2, 0));
        auto& view = quest.GetGameObject().AddComponent<QuestView>();
        Platform::SetField(view, "IndicatorTemplate", pointerTemplate);
        view.Construct(project);
        auto& presenter = quest.GetGameObject().AddComponent<QuestPresenter>();
        Platform::SetField(presenter, "Quest", Platform::Handle<QuestBase>(&quest));
        Platform::SetField(presenter, "View", Platform::Handle<QuestView>(&view));
        presenter.Construct(broker);
        return quest;
    }
    // A destroyed object stays among the children until the engine removes it, so those already
    // marked are left out of the count.
    int Pointers(Quest& quest) {
        int n = 0;
        for (Platform::GameObject* child : quest.GetGameObject().Children())
            if (child->GetComponent<IndicatorView>() && !child->IsDestroyRequested()) ++n;
        return n;
    }

    // PointedQuest copies this into the view, so a test that wants another pointer must replace it
    // before calling that method.
    Platform::TemplateRef pointerTemplate;
};

TEST_F(QuestPresentationTest, TheRunningQuestsPointerStandsOverItsTargetAndGoesWhenTheQuestCompletes) {
    Quest& quest = PointedQuest(true);
    quest.Init(QuestState::Running, 0);
    Frame();
    ASSERT_EQ(Pointers(quest), 1);
    auto* view = quest.GetGameObject().GetComponent<QuestView>();
    EXPECT_EQ(view->Indicator()->GetTransform().Position(), Platform::Vector3(4, 2, 2)) << "the target plus the offset";

    // The quest is put into Running while it is already running. The presenter hears this as a new
    // start and must drop the old pointer, or two would stand over the target.
    quest.TrySetState(QuestState::Running, true);
    Frame();
    EXPECT_EQ(Pointers(quest), 1) << "running again replaces the pointer";

    quest.TrySetState(QuestState::Completed, true);
    Frame();
    EXPECT_EQ(Pointers(quest), 0);
    // The pointer is already gone at this point, so the view is asked to hide something it does
    // not have.
    EXPECT_NO_THROW(quest.TrySetState(QuestState::Completed, true)) << "hiding with no pointer does nothing";
    quest.TrySetState(QuestState::Rewarded, false);
    Frame();
    EXPECT_EQ(Pointers(quest), 0);
}

TEST_F(QuestPresentationTest, AQuestWithoutThePointerSettingShowsNone) {
    Quest& quest = PointedQuest(false);
    quest.Init(QuestState::Running, 0);
    Frame();
    EXPECT_EQ(Pointers(quest), 0);
}

TEST_F(QuestPresentationTest, APointerWithAnAnimatorGoesWhenItsHideAnimationEnds) {
    Platform::GameObject& animated = engine.CreateTemplate("AnimatedPointer");
    auto& indicator = animated.AddComponent<IndicatorView>();
    // Without a controller the trigger is ignored; the end event is fired by hand.
    auto& animator = animated.AddComponent<Platform::Animator>();
    Platform::SetField(indicator, "Animator", Platform::Handle<Platform::Animator>(&animator));
    pointerTemplate = Platform::TemplateRef("AnimatedPointer", animated);
    Quest& quest = PointedQuest(true);
    quest.Init(QuestState::Running, 0);
    Frame();
    // The pointer is fetched while it is shown, because the test needs it later to end the hiding
    // by hand.
    IndicatorView* shownPointer = quest.GetGameObject().GetComponent<QuestView>()->Indicator();
    ASSERT_NE(shownPointer, nullptr);
    quest.TrySetState(QuestState::Completed, true);
    // Three frames without the end event show that time alone does not remove an animated pointer.
    Frame(3);
    EXPECT_EQ(Pointers(quest), 1) << "the pointer stays while it hides";
    EXPECT_TRUE(shownPointer->IsHiding());
    // This is the call the animation would make at its end. Only after it may the view let the
    // pointer go.
    shownPointer->Animator_Internal_OnHidden();
    Frame();
    EXPECT_EQ(Pointers(quest), 0);
}

// Each case picks the moment at which the quest's object is destroyed and the number of camera
// requests made by then. The number is 0 only when the object goes before the delay is over.
struct FlightCase {
    std::string name;
    int destroyAt;  // 0: never; 1: during the delay; 2: waiting for the focus; 3: during the hold
    int requests;
};

TEST_F(QuestPresentationTest, TheCameraFlightAlwaysHandsTheCameraBack) {
    const std::vector<FlightCase> cases = {
        {"played to the end", 0, 1},
        {"destroyed during the delay", 1, 0},
        {"destroyed while waiting for the focus", 2, 1},
        {"destroyed during the hold", 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass has its own camera service, so Requests[0] belongs to the flight of this case.
        auto cameras = std::make_shared<ManualCameras>();
        Quest& quest = MakeQuest("Flight", UnlockData(Kiosk), false);
        Platform::SetField(quest, "MoveCameraOnStart", true);
        Platform::SetField(quest, "CameraOffset", Platform::Vector3(0, 1, 0));
        // The quest is running before the flight component exists, so the component has to find
        // that state at its start instead of waiting for a message.
        quest.Init(QuestState::Running, 0);
        auto& flight = quest.GetGameObject().AddComponent<QuestRunningCameraMovePresenter>();
        Platform::SetField(flight, "Quest", Platform::Handle<QuestBase>(&quest));
        // Half a second is 15 frames. The single frame below is still inside the delay, and the 20
        // after it, about 0.67 s, take the flight past it.
        Platform::SetField(flight, "MoveDelay", 0.5f);
        flight.Construct(project, cameras);
        Platform::GameObject& object = quest.GetGameObject();
        Frame();
        if (c.destroyAt == 1) Platform::Destroy(object);
        Frame(20);
        ASSERT_EQ(static_cast<int>(cameras->Requests.size()), c.requests);
        // Without a request the camera was not taken, so there is nothing to hand back. The object
        // was destroyed above.
        if (c.requests == 0) continue;
        auto& request = *cameras->Requests[0];
        EXPECT_EQ(request.TargetAt, Platform::Vector3(4, 1, 2)) << "the target plus the camera offset";
        // The focus has not been given in this case, so the flight must finish its request on
        // being destroyed, without waiting for an event that will not come.
        if (c.destroyAt == 2) {
            Platform::Destroy(object);
            Frame();
        } else {
            cameras->Focus(request);
            // Ten frames are 0.33 s of the one-second hold. The 30 in the undisturbed case bring
            // it to 1.33 s, past the end.
            Frame(10);
            EXPECT_FALSE(request.Finished) << "held for a second";
            if (c.destroyAt == 3) {
                Platform::Destroy(object);
                Frame();
            } else {
                Frame(30);
            }
        }
        EXPECT_TRUE(request.Finished);
        // A target that is marked for destruction counts as gone, since its removal may still be
        // waiting for a frame.
        EXPECT_FALSE(request.Target.IsAlive() && !request.Target.Get()->IsDestroyRequested()) << "the camera target is gone";
        // The other cases have destroyed the object already. This one must too, or its quest would
        // live on into the next pass.
        if (c.destroyAt == 0) Platform::Destroy(object);
        Frame();
    }
}

TEST_F(QuestPresentationTest, AReactionRunsOnceForAQuestAlreadyInItsStateAndLaterOnEachMoveIntoIt) {
    Quest& quest = MakeQuest("Step", LaunchData(1), false);
    quest.Init(QuestState::Running, 0);
    Platform::GameObject& reactions = engine.CreateObject("Reactions");
    auto& onRunning = reactions.AddComponent<RecordingReaction>();
    auto& onCompleted = reactions.AddComponent<RecordingReaction>();
    Platform::SetField(onRunning, "Quest", Platform::Handle<QuestBase>(&quest));
    Platform::SetField(onCompleted, "Quest", Platform::Handle<QuestBase>(&quest));
    // The other reaction keeps the default state, which is Running, so the two listen for
    // different moves of the same quest.
    Platform::SetField(onCompleted, "State", QuestState::Completed);
    onRunning.Construct(*project);
    onCompleted.Construct(*project);
    Frame();
    // The quest was running before the reactions existed, so this call comes from the reaction's
    // own start and not from a message.
    EXPECT_EQ(onRunning.Calls, 1);
    EXPECT_EQ(onCompleted.Calls, 0);
    // One launch fills the count. The reward is not automatic, so the quest stops in Completed,
    // the state the second reaction waits for.
    ReportLaunch();
    EXPECT_EQ(onCompleted.Calls, 1);
    quest.TrySetState(QuestState::Running, true);
    EXPECT_EQ(onRunning.Calls, 1) << "a reaction that ran at its start listens no more";
}

TEST_F(QuestPresentationTest, AFailingReactionIsLoggedAndStopsNobodyElse) {
    Quest& quest = MakeQuest("Step", LaunchData(5), false);
    Platform::GameObject& reactions = engine.CreateObject("Reactions");
    // The failing reaction is added and constructed first, so it subscribes ahead of the other. In
    // the reverse order the test would prove nothing about receivers after a failure.
    auto& failing = reactions.AddComponent<RecordingReaction>();
    auto& after = reactions.AddComponent<RecordingReaction>();
    failing.Fails = true;
    for (auto* r : {&failing, &after}) {
        Platform::SetField(*r, "Quest", Platform::Handle<QuestBase>(&quest));
        r->Construct(*project);
    }
    // The quest has not been initialised, so neither reaction finds its state at the start, and
    // both go on listening for the move.
    Frame();
    // Capturing starts just before the move, so the single error counted below is the one from the
    // failing reaction.
    Platform::LogCapture capture;
    EXPECT_TRUE(quest.TrySetState(QuestState::Running, false)) << "the quest's move goes through";
    EXPECT_EQ(failing.Calls, 1);
    EXPECT_EQ(after.Calls, 1) << "the receivers after the failing one still hear it";
    EXPECT_EQ(capture.Count(Platform::LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Error, "Not found"));
    // This is 1 of 5, so the quest does not complete, and setting Running again delivers a second
    // message to the same reaction.
    ReportLaunch();
    quest.TrySetState(QuestState::Running, true);
    EXPECT_EQ(failing.Calls, 2) << "a failure ends that call only";
}

TEST_F(QuestPresentationTest, TheTutorialFlightCountRisesToItsTargetAndNeverTwice) {
    Platform::GameObject& area = engine.CreateObject("AreaA");
    // The id component comes first because the provider's field is pointed at it below.
    area.AddComponent<Dockmere::Level::LevelObjectPersistenceIdProvider>(AreaA);
    auto& provider = area.AddComponent<Dockmere::Quests::QuestDepartureAreaProvider>();
    Platform::SetField(provider, "IdProvider",
                       Platform::Handle<Dockmere::Level::LevelObjectPersistenceIdProvider>(
                           area.GetComponent<Dockmere::Level::LevelObjectPersistenceIdProvider>()));
    provider.Construct(persistence);
    using Passed = Dockmere::Persistence::DepartureAreaPrependingConditionsPassedPersistentComponent;
    // The test reads the component from the same save and under the same area id as the provider,
    // so it sees what the provider writes.
    auto passed = ::Brackwell::Utils::Persistence::PersistenceServiceExtension::GetOrAddComponent<Passed>(*persistence, AreaA);
    // The argument is a target to reach, not a step to add: asking for 1 twice leaves 1, where
    // adding would give 2.
    provider.CompletePrependingConditions(1);
    EXPECT_EQ(passed->Value(), 1);
    provider.CompletePrependingConditions(1);
    EXPECT_EQ(passed->Value(), 1) << "run again after a restart: unchanged";
    // A save may already be further along. With 3 stored, a request for 1 must leave 3, or the
    // player would lose progress.
    passed->SetValue(3);
    provider.CompletePrependingConditions(1);
    EXPECT_EQ(passed->Value(), 3) << "never lowered";
}

} // namespace
} // namespace Brackwell::Quests::Testing
