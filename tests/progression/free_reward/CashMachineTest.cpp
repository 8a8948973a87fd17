// The cash machine over the free-reward service: hidden until the service
// runs, its views following availability and the countdown, and each
// character in its zone tracked on its own: the player's stay fills the
// progress and is offered a video after each delay; another character's
// exit never ends the player's claim, and only the player is offered videos.
#include <gtest/gtest.h>

#include "platform/core/FieldAssigner.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "progression/free_reward/FreeRewardProductSender.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "world/player/PlayerCharacterMarker.hpp"
#include "tests/progression/free_reward/FreeRewardTestRig.hpp"

namespace Brackwell::Dockmere::FreeReward::Testing {
namespace {

using namespace Brackwell::Platform;
using ShowResult = Utils::Ads::RewardedVideoShowResult;
using Gameplay::Characters::CharacterIdsProvider;

// Builds one machine with its model, zone and two views, then a player and a passenger. The zone
// is driven by direct calls rather than by physics, so the tests decide who is inside and when.
class CashMachineTest : public FreeRewardRig {
protected:
    void SetUp() override {
        FreeRewardRig::SetUp();
        Make();
        // The same id goes on the root object and into the config further down, which ties the 2
        // second delay to this machine. Two different ids would leave the config belonging to some
        // other object.
        auto id = Level::LevelObjectPersistenceId::Create("CashMachine", Guid::NewGuid());
        GameObject& root = engine.CreateObject("CashMachine");
        root.AddComponent<Level::LevelObjectPersistenceIdProvider>(id);
        machine = &root.AddComponent<FreeRewardProductSender>();
        model = &engine.CreateObject("Model", &root);
        GameObject& zoneObject = engine.CreateObject("Zone", &root);
        zone = &zoneObject.AddComponent<Gameplay::Triggers::CharacterTrigger>();

        GameObject& viewObject = engine.CreateObject("View", &root);
        view = &viewObject.AddComponent<FreeRewardProductSenderView>();
        view->SetRoots(Handle<GameObject>(&engine.CreateObject("Loading", &viewObject)),
                       Handle<GameObject>(&engine.CreateObject("Ready", &viewObject)));
        rewardLabel = &engine.CreateObject("Reward", &viewObject).AddComponent<Text>();
        // The label's initial text is the format for what it shows later: with an amount of 342,
        // "+{0}" becomes "+342". The time label below works the same way.
        rewardLabel->SetText("+{0}");
        fill = &engine.CreateObject("Fill", &viewObject).AddComponent<Image>();
        SetField(*view, "RewardLabel", Handle<Text>(rewardLabel));
        SetField(*view, "ProgressIcon", Handle<Image>(fill));
        GameObject& waitingObject = engine.CreateObject("Waiting", &root);
        waiting = &waitingObject.AddComponent<FreeRewardProductSenderWaitingView>();
        timeLabel = &engine.CreateObject("Time", &waitingObject).AddComponent<Text>();
        timeLabel->SetText("Next in {0}");
        SetField(*waiting, "TimeLabel", Handle<Text>(timeLabel));

        // The machine's references are assigned by field name, so a renamed field must be renamed
        // here too. They are set before Construct, Init and Run, so that the machine starts with
        // its views and zone in place.
        SetField(*machine, "View", Handle<FreeRewardProductSenderView>(view));
        SetField(*machine, "WaitingView", Handle<FreeRewardProductSenderWaitingView>(waiting));
        SetField(*machine, "Trigger", Handle<Gameplay::Triggers::CharacterTrigger>(zone));
        SetField(*machine, "LevelObject", Handle<GameObject>(model));
        machine->Construct(service);
        auto configs = std::make_shared<Configs::ConfigsData>(std::vector<std::shared_ptr<const Configs::ConfigBase>>{
            std::make_shared<FreeRewardProductSenderConfig>(id, 2.0f)});
        machine->Init(configs);
        // Runs the machine but not the service. Each test chooses when the service starts, which
        // is what lets the first test look at the state before that.
        machine->Run();

        player = &Character("Player", true);
        passenger = &Character("Passenger", false);
    }

    // The player marker is the one difference between the two kinds of character, so any
    // difference in how the machine treats them comes from it. The returned collider is what Enter
    // and Exit hand to the zone.
    Collider& Character(const char* name, bool isPlayer) {
        GameObject& object = engine.CreateObject(name);
        object.AddComponent<CharacterIdsProvider>();
        if (isPlayer) object.AddComponent<Gameplay::Player::PlayerCharacterMarker>();
        return object.AddComponent<BoxCollider>(Vector3(1.0f));
    }
    void Enter(Collider& who) { zone->OnTriggerEnter(who); }
    void Exit(Collider& who) { zone->OnTriggerExit(who); }
    // Starts the service and steps just past its 60 second cooldown. The reward then stays for 20
    // seconds, which leaves a test about 19.5 seconds to act before it expires.
    void UntilAvailable() {
        service->Run();
        RunFor(60.5);
        ASSERT_TRUE(service->IsRewardAvailableProp().Value());
    }

    // These point at objects that live in the engine of the base rig and own nothing. SetUp fills
    // them anew for each test.
    FreeRewardProductSender* machine = nullptr;
    GameObject* model = nullptr;
    Gameplay::Triggers::CharacterTrigger* zone = nullptr;
    FreeRewardProductSenderView* view = nullptr;
    Text* rewardLabel = nullptr;
    Image* fill = nullptr;
    FreeRewardProductSenderWaitingView* waiting = nullptr;
    Text* timeLabel = nullptr;
    Collider* player = nullptr;
    Collider* passenger = nullptr;
};

TEST_F(CashMachineTest, BothViewsStayHiddenUntilTheServiceRuns) {
    // Time passes with the machine running and the service not, so neither view may appear just
    // because frames go by.
    RunFor(5);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_FALSE(waiting->GetGameObject().ActiveSelf());
    EXPECT_TRUE(model->ActiveSelf()) << "only the disabled start-up hides the machine itself";
    machine->HideLevelObject();
    EXPECT_FALSE(model->ActiveSelf());
}

TEST_F(CashMachineTest, TheWaitingViewCountsDownAndTheRewardViewShowsTheAmount) {
    service->Run();
    EXPECT_TRUE(waiting->GetGameObject().ActiveSelf());
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_FALSE(zone->Enabled()) << "nobody can claim while no reward is there";
    RunFor(0.5);
    // About 59.5 seconds are left here and the label says 59, so the fraction is dropped rather
    // than rounded up.
    EXPECT_EQ(timeLabel->GetText(), "Next in 59 sec");
    RunFor(60);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    EXPECT_FALSE(waiting->GetGameObject().ActiveSelf());
    // The common reward of 137 times 2.5 is 342.5, cut to 342.
    EXPECT_EQ(rewardLabel->GetText(), "+342");
    EXPECT_TRUE(zone->Enabled());
}

TEST_F(CashMachineTest, ThePlayerStayingFillsTheProgressAndIsOfferedAVideoAfterEachDelay) {
    UntilAvailable();
    Enter(*player);
    RunFor(1);
    // One second of the 2 second delay gives 0.5. The tolerance of 0.05 stands for 0.1 seconds, or
    // three frames.
    EXPECT_NEAR(machine->ProgressProp().Value(), 0.5f, 0.05f);
    EXPECT_NEAR(fill->FillAmount(), 0.5f, 0.05f);
    EXPECT_TRUE(videos->Placements.empty());
    // Brings the stay to 2.1 seconds, just past the delay, so exactly one video has been asked
    // for.
    RunFor(1.1);
    ASSERT_EQ(videos->Placements, (std::vector<std::string>{"free_reward_atm"}));
    videos->Finish(ShowResult::Watched);
    // No frame runs between the end of the video and these checks, so the payment, the reset of
    // the progress and the closing of the zone all have to happen inside Finish.
    EXPECT_EQ(wallet->Money->Value(), 342);
    EXPECT_FLOAT_EQ(machine->ProgressProp().Value(), 0.0f);
    EXPECT_FALSE(zone->Enabled()) << "the claimed reward closes the zone";
    // The test never calls Exit here. The count drops to 0 because disabling the zone makes it
    // report the characters still inside as having left.
    EXPECT_EQ(machine->TrackedCharacterCount(), 0) << "closing the zone reports the player as gone";
}

TEST_F(CashMachineTest, LeavingBeforeTheDelayResetsTheProgressAndOffersNothing) {
    UntilAvailable();
    Enter(*player);
    RunFor(1.5);
    Exit(*player);
    EXPECT_FLOAT_EQ(machine->ProgressProp().Value(), 0.0f);
    // Together with the 1.5 seconds before the exit this is 4.5 seconds, well over the delay, so a
    // timer that survived the exit would have asked for a video by now.
    RunFor(3);
    EXPECT_TRUE(videos->Placements.empty());
}

TEST_F(CashMachineTest, AnotherCharacterLeavingDoesNotEndThePlayersClaim) {
    UntilAvailable();
    // The passenger goes in first, so the player is not simply the first character tracked.
    // Progress that followed the first or the latest event would fail here.
    Enter(*passenger);
    Enter(*player);
    EXPECT_EQ(machine->TrackedCharacterCount(), 2);
    RunFor(1);
    Exit(*passenger);
    EXPECT_NEAR(machine->ProgressProp().Value(), 0.5f, 0.05f) << "the passenger's exit leaves the player's fill";
    // The player has now stayed 2.1 seconds in total. Had the passenger's exit restarted the
    // delay, just 1.1 seconds would have passed and no video would be due.
    RunFor(1.1);
    EXPECT_EQ(videos->Placements.size(), 1u) << "the player's claim went on";
}

TEST_F(CashMachineTest, OnlyThePlayerIsOfferedVideos) {
    UntilAvailable();
    Enter(*passenger);
    // Five seconds is more than twice the delay and still within the 20 seconds of availability,
    // so the missing video is down to who is standing there and not to an expired reward.
    RunFor(5);
    EXPECT_TRUE(videos->Placements.empty());
    EXPECT_FLOAT_EQ(machine->ProgressProp().Value(), 0.0f);
}

TEST_F(CashMachineTest, ThePlayerLeavingWhileTheVideoShowsEndsTheClaimAndLetsTheNextIn) {
    UntilAvailable();
    Enter(*player);
    RunFor(2.1);
    ASSERT_EQ(videos->Placements.size(), 1u);
    // Leaving cancels the claim at once, while its video is still open. The result that arrives
    // afterwards belongs to nobody, so even a watched video must not pay.
    Exit(*player);
    EXPECT_FALSE(service->IsRewardRequestedProp().Value());
    videos->Finish(ShowResult::Watched);
    EXPECT_EQ(wallet->Money->Value(), 0) << "the abandoned claim pays nothing";
    Frame();
    Enter(*player);
    RunFor(2.1);
    // Placements keeps the requests since the start, so 2 means one new video. Only about 4.2
    // seconds have passed since the reward came, so the second claim takes the same reward: the
    // abandoned one did not use it up.
    ASSERT_EQ(videos->Placements.size(), 2u);
    videos->Finish(ShowResult::Watched);
    EXPECT_EQ(wallet->Money->Value(), 342);
}

} // namespace
} // namespace Brackwell::Dockmere::FreeReward::Testing
