// The free reward's start, its cooldown and availability cycle with the
// countdown, the amount, and claims: watched, refused, one at a time, and
// cancelled while the video shows.
#include <gtest/gtest.h>

#include "platform/core/CancellationToken.hpp"
#include "tests/progression/free_reward/FreeRewardTestRig.hpp"

namespace Brackwell::Dockmere::FreeReward::Testing {
namespace {

using ShowResult = Utils::Ads::RewardedVideoShowResult;
using Message = Utils::Analytics::AnalyticsMessage;

using FreeRewardServiceTest = FreeRewardRig;

// The count is one short of the three needed, and 120 seconds is twice the cooldown, so a cycle
// that had started by mistake would already have offered a reward.
TEST_F(FreeRewardServiceTest, NothingRunsUntilEnoughDeparturesHaveStarted) {
    SetDeparturesStarted(2);
    Make(3)->Run();
    RunFor(120);
    EXPECT_FALSE(service->IsRunningProp().Value());
    EXPECT_FALSE(service->IsRewardAvailableProp().Value());
    SetDeparturesStarted(3);
    // No frame runs after the count changes, so the service has to react to the change itself. The
    // countdown below starts from a full 60, with none of the earlier 120 seconds taken off.
    EXPECT_TRUE(service->IsRunningProp().Value()) << "the third departure starts it";
    EXPECT_FLOAT_EQ(service->TimeUntilRewardProp().Value(), 60.0f);
}

TEST_F(FreeRewardServiceTest, ASavedCountThatIsAlreadyEnoughStartsAtOnce) {
    SetDeparturesStarted(5);
    // The count is past the threshold before Run and does not change afterwards, so the service
    // must check the current value on start and not just wait for a change.
    Make(3)->Run();
    EXPECT_TRUE(service->IsRunningProp().Value());
}

// Follows two cycles on one clock: the reward comes at 60 seconds, goes at 80 and comes again at
// 140. The checks fall at 59.5, 60.5, 65.5, 80.5, 110.5 and 141.5 seconds.
TEST_F(FreeRewardServiceTest, ARewardComesAfterEachCooldownAndStaysForItsDuration) {
    Make()->Run();
    RunFor(59.5);
    EXPECT_FALSE(service->IsRewardAvailableProp().Value());
    EXPECT_NEAR(service->TimeUntilRewardProp().Value(), 0.5f, 0.05f) << "counting down";
    RunFor(1);
    EXPECT_TRUE(service->IsRewardAvailableProp().Value());
    EXPECT_EQ(Count("FreeRewardActivated"), 1);
    EXPECT_EQ(analytics->Events.back().Message, Message{}) << "an empty parameter dictionary";
    RunFor(5);
    EXPECT_FLOAT_EQ(service->TimeUntilRewardProp().Value(), 60.0f) << "the countdown waits while a reward is there";
    RunFor(15);
    EXPECT_FALSE(service->IsRewardAvailableProp().Value()) << "20 s after it came";
    EXPECT_EQ(Count("FreeRewardDeactivated"), 1);
    RunFor(30);
    // At 110.5 seconds the next reward is 29.5 seconds away, half a second off the 30 compared
    // with, hence the wide tolerance.
    EXPECT_NEAR(service->TimeUntilRewardProp().Value(), 30.0f, 0.6f);
    RunFor(31);
    EXPECT_TRUE(service->IsRewardAvailableProp().Value()) << "the next one, a full cooldown later";
    EXPECT_EQ(Count("FreeRewardActivated"), 2);
}

TEST_F(FreeRewardServiceTest, TheRewardIsTheCommonRewardTimesTheMultiplierTruncated) {
    Make();
    // The amount can be asked for without running the service. A value rounded half up would be
    // 343, so this example tells truncation from rounding.
    const auto reward = service->CalcFreeRewardAmount();
    EXPECT_EQ(reward.Amount, 342) << "137 x 2.5 = 342.5";
    // Compares the ids by value, because the reward need not hold the same pointer.
    EXPECT_TRUE(reward.ProductPersistenceId->Equals(Rewards::Testing::MoneyId().get()));
}

TEST_F(FreeRewardServiceTest, AWatchedClaimPaysReportsAndStartsAFullCooldown) {
    Make()->Run();
    // The reward came at 60 seconds and would last until 80, so this claim falls in the middle of
    // the available phase.
    RunFor(65.5);
    ASSERT_TRUE(service->IsRewardAvailableProp().Value());
    auto claim = service->TryGiveRewardAsync(FreeRewardSource::Atm, {});
    EXPECT_TRUE(service->IsRewardRequestedProp().Value());
    ASSERT_EQ(videos->Placements, (std::vector<std::string>{"free_reward_atm"}));
    videos->Finish(ShowResult::Watched);
    // The claim completes inside Finish, without a frame, so its result can be read straight away.
    ASSERT_TRUE(claim.IsCompletedSuccessfully());
    EXPECT_TRUE(claim.Result());
    EXPECT_EQ(wallet->Money->Value(), 342);
    EXPECT_FALSE(service->IsRewardRequestedProp().Value());
    EXPECT_FALSE(service->IsRewardAvailableProp().Value()) << "the reward goes at once";
    EXPECT_EQ(analytics->Events.back().Key, "FreeRewardIncome");
    EXPECT_EQ(analytics->Events.back().Message, (Message{{"Placement", std::string("Atm")}, {"Amount", 342}}));
    RunFor(59.5);
    EXPECT_FALSE(service->IsRewardAvailableProp().Value());
    // The claim at 65.5 restarts the cooldown, so the next reward is due at 125.5 and is seen at
    // 126. Had the phase run on to 80 first, the next one would not come before 140.
    RunFor(1);
    EXPECT_TRUE(service->IsRewardAvailableProp().Value()) << "60 s after the claim";
    EXPECT_EQ(Count("FreeRewardDeactivated"), 0) << "a claimed reward is not reported as deactivated";
}

TEST_F(FreeRewardServiceTest, ClaimsAreRefusedWithoutARewardWithoutAVideoOrWhileAnotherRuns) {
    Make()->Run();
    Frame();
    auto early = service->TryGiveRewardAsync(FreeRewardSource::Button, {});
    // Refusals finish before the call returns, which is why their results are read with no frame
    // in between.
    EXPECT_FALSE(early.Result()) << "no reward yet";
    RunFor(61);
    videos->Available = false;
    // Gives the service a frame to notice the change in video availability before the next claim.
    Frame();
    auto noVideo = service->TryGiveRewardAsync(FreeRewardSource::Button, {});
    EXPECT_FALSE(noVideo.Result());
    EXPECT_TRUE(videos->Placements.empty()) << "a refused claim starts no video";
    videos->Available = true;
    Frame();
    auto first = service->TryGiveRewardAsync(FreeRewardSource::Button, {});
    // Made while the first claim's video is still open. The first must be left undisturbed, and
    // the placements at the end show that its video was the only one started.
    auto second = service->TryGiveRewardAsync(FreeRewardSource::Atm, {});
    EXPECT_FALSE(second.Result()) << "one claim at a time";
    videos->Finish(ShowResult::Canceled);
    EXPECT_FALSE(first.Result()) << "a cancelled video pays nothing";
    EXPECT_EQ(wallet->Money->Value(), 0);
    EXPECT_FALSE(service->IsRewardRequestedProp().Value());
    EXPECT_EQ(videos->Placements, (std::vector<std::string>{"free_reward_button"}));
}

TEST_F(FreeRewardServiceTest, AClaimCancelledWhileItsVideoShowsLetsLaterClaimsIn) {
    Make()->Run();
    RunFor(61);
    Platform::CancellationTokenSource walkedAway;
    auto cancelled = service->TryGiveRewardAsync(FreeRewardSource::Atm, walkedAway.Token());
    // Cancelling ends the task and clears the requested flag at once. The video itself stays open
    // until the test finishes it, so claim and video end at separate times.
    walkedAway.Cancel();
    EXPECT_TRUE(cancelled.IsCompleted());
    EXPECT_FALSE(cancelled.IsCompletedSuccessfully()) << "ends as cancelled";
    EXPECT_FALSE(service->IsRewardRequestedProp().Value());
    videos->Finish(ShowResult::Canceled);  // the abandoned video closes
    Frame();
    // Still within the 20 seconds of the same reward, which shows that a cancelled claim leaves
    // the reward in place for the next one.
    auto next = service->TryGiveRewardAsync(FreeRewardSource::Button, {});
    videos->Finish(ShowResult::Watched);
    EXPECT_TRUE(next.Result());
    EXPECT_EQ(wallet->Money->Value(), 342);
}

TEST_F(FreeRewardServiceTest, DisposingEndsTheCycleAndTheCountdown) {
    Make()->Run();
    RunFor(10);
    service->Dispose();
    // Read after Dispose, so it is the frozen value, about 50 seconds. The 60 seconds that follow
    // would take a live cycle past its reward at 60.
    const float left = service->TimeUntilRewardProp().Value();
    RunFor(60);
    EXPECT_FALSE(service->IsRewardAvailableProp().Value());
    EXPECT_FLOAT_EQ(service->TimeUntilRewardProp().Value(), left);
}

} // namespace
} // namespace Brackwell::Dockmere::FreeReward::Testing
