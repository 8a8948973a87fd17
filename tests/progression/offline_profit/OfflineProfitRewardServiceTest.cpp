// Offline profit's stored pause moment and its offer, on a manual wall clock:
// which times away give an offer, the amount (the same for any time away past
// the minimum), and the moments that must never count.
#include <chrono>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "progression/offline_profit/OfflineProfitRewardService.hpp"
#include "tests/foundation/app/FakeAppState.hpp"
#include "tests/progression/rewards/RewardsTestDoubles.hpp"

namespace Brackwell::Dockmere::OfflineProfit {
namespace {

using namespace std::chrono_literals;
using Rewards::Testing::FixedCommonReward;
// The tests reach the stored moment through the service's own constant, so a change of the key's
// text cannot leave them checking an entry nobody writes.
constexpr std::string_view Key = OfflineProfitRewardService::AppPauseTimestampPrefsKey;

// The services made within one test share the rig, the reward source and the config. A restart is
// therefore one service destroyed and another made: only the stored preferences link the two runs.
class OfflineProfitRewardServiceTest : public ::testing::Test {
protected:
    AppTestRig rig;
    // This source counts its calls, which lets a test prove that a refusal comes before the reward
    // is looked up.
    std::shared_ptr<FixedCommonReward> common = std::make_shared<FixedCommonReward>(137);
    // The arguments are the minimum minutes away, the multiplier and the power of ten to round up
    // to: 1 means tens.
    std::shared_ptr<OfflineProfitConfig> config = std::make_shared<OfflineProfitConfig>(30.0f, 1.5f, 1);

    // The service is built but not run, so it does not listen to the app until the caller runs it.
    // An offer can be claimed without Run.
    std::unique_ptr<OfflineProfitRewardService> Make() {
        return std::make_unique<OfflineProfitRewardService>(rig.App, rig.App, rig.Prefs, common, config, rig.Wall);
    }
    // The app goes to the background now and comes back after `away`, in a new run.
    std::optional<OfflineProfitReward> AskAfter(std::chrono::seconds away) {
        auto previous = Make();
        previous->Run();
        rig.App->AppPause().Raise(true);
        rig.App->AppQuit().Raise();
        // The old run must end before the clock moves, as it would otherwise still be listening
        // beside the new one.
        previous.reset();
        rig.Wall->Advance(away);
        return Make()->TryClaimRewardOffer();
    }
};

// The minimum is inclusive: 29 min 59 s gives nothing, exactly 30 min gives the full amount.
TEST_F(OfflineProfitRewardServiceTest, TimeAwayDecidesWhetherThereIsAnOfferNotItsAmount) {
    struct Case {
        std::chrono::seconds Away;
        std::optional<int> Simple;
    };
    // 137 x 1.5 = 205.5 -> ceil(20.55) x 10 = 210; video 420, however long away.
    for (const Case c : {Case{0s, std::nullopt}, Case{29min + 59s, std::nullopt}, Case{30min, 210}, Case{2h, 210},
                         Case{24h * 100, 210}}) {
        const auto offer = AskAfter(c.Away);
        // A mismatch has to stop the test here, because the checks below dereference the expected
        // amount whenever there is an offer.
        ASSERT_EQ(offer.has_value(), c.Simple.has_value()) << c.Away.count() << " s away";
        if (!offer) continue;
        EXPECT_EQ(offer->GetAmount(OfflineProfitRewardKind::Simple), *c.Simple) << c.Away.count() << " s away";
        EXPECT_EQ(offer->GetAmount(OfflineProfitRewardKind::RewardedVideo), 2 * *c.Simple);
        EXPECT_TRUE(offer->ProductPersistenceId()->Equals(Rewards::Testing::MoneyId().get()));
    }
}

// MakeReward is static and takes no time away, so this checks the rounding without a clock or a
// stored moment.
TEST_F(OfflineProfitRewardServiceTest, TheAmountIsTheScaledRewardRoundedUpToTheUnit) {
    struct Case {
        int Common;
        float Multiplier;
        int Width;
        int Simple;
    };
    // Width is an exponent: 101 at width 2 gives ceil(1.01) x 100 = 200, while 100 is already a
    // multiple and stays 100. A zero product stays 0 and is not lifted to one unit.
    for (const Case c : {Case{137, 1.5f, 1, 210}, Case{137, 1.5f, 0, 206}, Case{100, 1.0f, 0, 100},
                         Case{100, 1.0f, 2, 100}, Case{101, 1.0f, 2, 200}, Case{0, 3.0f, 1, 0}, Case{1, 0.0f, 3, 0}}) {
        const OfflineProfitConfig rounding(0, c.Multiplier, c.Width);
        const auto reward =
            OfflineProfitRewardService::MakeReward(Rewards::CommonReward{Rewards::Testing::MoneyId(), c.Common}, rounding);
        EXPECT_EQ(reward.GetAmount(OfflineProfitRewardKind::Simple), c.Simple)
            << c.Common << " x " << c.Multiplier << " width " << c.Width;
        // The video amount doubles the rounded value, not the raw one: 205.5 at width 0 gives 2 x
        // 206 = 412, not 411.
        EXPECT_EQ(reward.GetAmount(OfflineProfitRewardKind::RewardedVideo), 2 * c.Simple);
    }
}

TEST_F(OfflineProfitRewardServiceTest, AnOfferConsumesTheMomentSoASecondAskGivesNothing) {
    EXPECT_FALSE(Make()->TryClaimRewardOffer().has_value()) << "first run: nothing stored";
    // The moment is written by hand in whole Unix seconds, the form a pause stores.
    rig.Prefs->SetLong(Key, Utils::App::ToUnixSeconds(rig.Wall->UtcNow()));
    rig.Wall->Advance(5min);
    auto service = Make();
    EXPECT_FALSE(service->TryClaimRewardOffer().has_value()) << "too short";
    EXPECT_FALSE(rig.Prefs->HasKey(Key)) << "a refused offer still consumes the moment";
    // With the moment still stored, this would make 3 h 5 min away and earn an offer, so the
    // refusal below proves it was consumed.
    rig.Wall->Advance(3h);
    EXPECT_FALSE(service->TryClaimRewardOffer().has_value());
    EXPECT_EQ(common->Calls, 0);
}

TEST_F(OfflineProfitRewardServiceTest, AMomentThatIsNotAPositiveNumberOfSecondsMakesNoOffer) {
    // "12x" shows that a leading number is not enough, the whole text must parse. "0" and "-5" do
    // parse but are not positive.
    for (const char* stored : {"abc", "0", "-5", "", "12x"}) {
        rig.Prefs->SetString(Key, stored);
        EXPECT_FALSE(Make()->TryClaimRewardOffer().has_value()) << "stored '" << stored << "'";
        // The bad value is removed as well, so the next start does not meet it again.
        EXPECT_FALSE(rig.Prefs->HasKey(Key)) << "stored '" << stored << "'";
    }
    EXPECT_EQ(common->Calls, 0);
}

TEST_F(OfflineProfitRewardServiceTest, AResumeClearsTheMomentSoPlayBeforeACrashIsNotTimeAway) {
    auto service = Make();
    service->Run();
    rig.App->AppPause().Raise(true);
    EXPECT_EQ(rig.Prefs->GetLong(Key, 0), Utils::App::ToUnixSeconds(rig.Wall->UtcNow()));
    rig.Wall->Advance(10min);
    rig.App->AppPause().Raise(false);
    EXPECT_FALSE(rig.Prefs->HasKey(Key)) << "back in play";
    // Two hours of play, then the process is killed: nothing was stored since.
    rig.Wall->Advance(2h);
    // No quit is raised before the service goes, which is how a killed process looks. Had the
    // resume left the moment stored, the next run would see 2 h 10 min away.
    service.reset();
    EXPECT_FALSE(Make()->TryClaimRewardOffer().has_value());
}

TEST_F(OfflineProfitRewardServiceTest, PauseAndQuitStoreTheMomentOnlyWhileRunning) {
    auto service = Make();
    rig.App->AppPause().Raise(true);
    rig.App->AppQuit().Raise();
    EXPECT_FALSE(rig.Prefs->HasKey(Key)) << "not run yet";
    service->Run();
    // The second Run is deliberate: after one Dispose, no subscription from either call may
    // remain.
    service->Run();
    rig.App->AppQuit().Raise();
    const auto quitAt = Utils::App::ToUnixSeconds(rig.Wall->UtcNow());
    EXPECT_EQ(rig.Prefs->GetLong(Key, 0), quitAt);
    service->Dispose();
    // The clock must move first, or a pause still being heard would store the same value as quitAt
    // and go unnoticed.
    rig.Wall->Advance(1h);
    rig.App->AppPause().Raise(true);
    EXPECT_EQ(rig.Prefs->GetLong(Key, 0), quitAt) << "disposed: pauses are no longer heard";
}

} // namespace
} // namespace Brackwell::Dockmere::OfflineProfit
