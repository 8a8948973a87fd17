// Paying a total in flying items: exact whole-unit payments over many
// totals, the pacing of flights and landings, a resumed payment, an empty
// wallet, disposal mid-payment and refused arguments.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "progression/upgrades/ConsumablesSpender.hpp"
#include "progression/upgrades/ConsumablesSpenderArgs.hpp"
#include "progression/upgrades/UpgradeConsumablesPersistentComponent.hpp"
#include "tests/progression/upgrades/ProgressionTestDoubles.hpp"

namespace {

using namespace Brackwell;
using Brackwell::Platform::ArgumentOutOfRange;
using Brackwell::Platform::Handle;
using Utils::Consumables::ConsumablesSpender;
using Utils::Consumables::ConsumablesSpenderArgs;
using Dockmere::Testing::CountingPools;
using Dockmere::Testing::MoneyId;
using Dockmere::Testing::OneCurrencyWallet;

// Holds a payer, a target, a pool that counts items taken and returned, a wallet of 1,000,000 and
// the counter of what was paid. Wallet and counter belong to the fixture, so a test can read them
// after the spender is disposed or destroyed.
class ConsumablesSpenderTest : public ::testing::Test {
protected:
    // Thirty frames a second, so 0.1 s is three frames; the frame counts below are worked out from
    // this.
    static constexpr double Dt = 1.0 / 30;

    void SetUp() override {
        engine.RegisterScene("Main", [](Platform::Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        payer = &engine.CreateObject("Payer");
        payer->GetTransform().SetPosition({0, 1, -5});
        target = &engine.CreateObject("Target");
        target->GetTransform().SetPosition({3, 0, 4});
        pools = std::make_shared<CountingPools>(engine);
    }

    // Init comes before RunAsync, and from then on the payment moves only when the engine steps.
    // The caller must keep the returned spender for as long as it should go on paying.
    std::unique_ptr<ConsumablesSpender> Start(int total, float consumeDuration = 1.0f, float flightDuration = 1.0f) {
        auto spender = std::make_unique<ConsumablesSpender>(
            ConsumablesSpenderArgs(total, consumeDuration, flightDuration, Handle<Platform::GameObject>(*payer),
                                   Handle<Platform::GameObject>(*target)),
            spent, MoneyId(), wallet, pools);
        spender->Init();
        spender->RunAsync();
        return spender;
    }

    // Frames until the counter holds total, at most the given seconds.
    double RunUntilPaid(int total, double maxSeconds) {
        // Time is simulated, not measured. The loop ends on reaching or passing the total, so
        // asking for one unit more than was paid stops at the next landing. The limit makes a
        // stalled payment end in a failed check instead of an endless loop.
        double t = 0;
        while (spent->Value() < total && t < maxSeconds) {
            engine.Step(Dt);
            t += Dt;
        }
        return t;
    }

    Platform::Engine engine;
    Platform::GameObject* payer = nullptr;
    Platform::GameObject* target = nullptr;
    std::shared_ptr<CountingPools> pools;
    std::shared_ptr<OneCurrencyWallet> wallet = std::make_shared<OneCurrencyWallet>(1'000'000);
    std::shared_ptr<Dockmere::Persistence::UpgradeConsumablesPersistentComponent> spent =
        std::make_shared<Dockmere::Persistence::UpgradeConsumablesPersistentComponent>();
};

// Every total from 1 to 100,000, whole or resumed at a few points: the
// last landing of a stretch pays exactly what it set out to pay, and no
// landing pays less than the one before it.
TEST(SpendSessionTest, EveryTotalUpTo100000LandsExactlyWhatIsLeft) {
    for (float duration : {1.0f, 0.3f, 2.5f}) {
        for (int total = 1; total <= 100'000; ++total) {
            // Nothing spent, about a third spent and one unit left. The last value stays below the
            // total, so there is always something to pay; for a total of 1 all three are 0.
            for (int spentBefore : {0, total / 3, total - 1}) {
                const auto s = ConsumablesSpender::CreateSession(0, total, spentBefore, duration, 1.0f);
                ASSERT_GE(s.FlightCount, 1) << total;
                // AmountLanded gives the sum after that many landings, not the share of one.
                // ASSERT stops at the first bad total, where EXPECT could print up to 900,000
                // failures.
                ASSERT_EQ(s.AmountLanded(s.FlightCount), total - spentBefore) << "total " << total << " duration "
                                                                              << duration << " spent " << spentBefore;
                ASSERT_LE(s.AmountLanded(s.FlightCount - 1), total - spentBefore) << total;
                ASSERT_GE(s.FlightInterval, ConsumablesSpender::MinFlightInterval - 1e-9) << total;
            }
        }
    }
}

// A stretch of 1 s holds at most ten flights, 0.1 s apart. A total of 5 has only five units to
// send, so it takes five flights at 0.2 s. A resumed payment keeps the 0.1 s pace and takes
// flights by the share left: with 60 of 100 spent, 4 of the ten.
TEST(SpendSessionTest, FlightsFollowTheDurationAndTheShareLeft) {
    struct Case {
        int Total, Spent;
        float Duration;
        int Flights;
        double Interval;
    };
    for (const Case& c : {Case{100, 0, 1.0f, 10, 0.1}, Case{5, 0, 1.0f, 5, 0.2}, Case{100, 50, 1.0f, 5, 0.1},
                          Case{100, 60, 1.0f, 4, 0.1}, Case{13, 0, 1.0f, 10, 0.1}, Case{1, 0, 1.0f, 1, 1.0}}) {
        const auto s = ConsumablesSpender::CreateSession(0, c.Total, c.Spent, c.Duration, 1.0f);
        EXPECT_EQ(s.FlightCount, c.Flights) << c.Total << "/" << c.Spent;
        EXPECT_NEAR(s.FlightInterval, c.Interval, 1e-6) << c.Total << "/" << c.Spent;
    }
    const auto resumed = ConsumablesSpender::CreateSession(0, 100, 60, 1.0f, 1.0f);
    // With 4 flights for a total of 100 each carries 25. Two would make 50, but only 40 is left,
    // so the second landing adds 15 and the last two add nothing.
    EXPECT_EQ(resumed.AmountLanded(1), 25) << "each flight carries the whole total over the stretch's flights";
    EXPECT_EQ(resumed.AmountLanded(2), 40) << "capped by what is left";
    EXPECT_EQ(resumed.AmountLanded(4), 40);
}

TEST_F(ConsumablesSpenderTest, PaymentsOfAnyTotalCompleteExactly) {
    // Many of these do not divide evenly by ten flights, and 1, 2, 3 and 7 are smaller than ten,
    // so both rounding and short stretches are run through real frames.
    for (int total : {1, 2, 3, 7, 13, 14, 18, 21, 33, 99, 100, 137, 1000, 99'999, 100'000}) {
        spent->SetValue(0);
        wallet->Money->SetValue(1'000'000);
        // The pool's counters run on through the whole loop, so the items of one payment are the
        // difference from here, while taken and returned can be compared as running sums.
        const int popsBefore = pools->Pool.Pops;
        auto spender = Start(total);
        const double took = RunUntilPaid(total, 5.0);
        EXPECT_EQ(spent->Value(), total) << "total " << total << " stalled after " << took << " s";
        EXPECT_EQ(wallet->Money->Value(), 1'000'000 - total) << total;
        EXPECT_LE(pools->Pool.Pops - popsBefore, 10) << "never more than one item per 0.1 s of a 1 s payment";
        // A few frames past the last payment, which would reveal an extra landing that paid again.
        engine.RunFrames(5, Dt);
        EXPECT_EQ(spent->Value(), total) << "nothing is paid past the total";
        EXPECT_EQ(spender->FlightsInAir(), 0);
        EXPECT_EQ(pools->Pool.Pushes, pools->Pool.Pops) << "every item went back to the pool";
    }
}

TEST_F(ConsumablesSpenderTest, ItemsLeaveAtTheIntervalAndPayAsTheyLand) {
    auto spender = Start(100);
    // One item is the least to expect: whether the second has left at exactly 0.1 s hangs on
    // rounding of the frame times.
    engine.RunFrames(3, Dt);  // 0.1 s
    EXPECT_GE(pools->Pool.Pops, 1);
    EXPECT_EQ(spent->Value(), 0) << "nothing is paid before the first item lands";
    // Starts at 0.1 because three frames have already run, so t stays the time since the payment
    // began.
    double t = 0.1;
    while (spent->Value() == 0 && t < 3) {
        engine.Step(Dt);
        t += Dt;
    }
    EXPECT_NEAR(t, 1.0, 0.1) << "the first landing, a flight after the first item left";
    EXPECT_EQ(spent->Value(), 10);
    EXPECT_EQ(pools->Pool.Pops, 10) << "every item is in the air by the end of the consume duration";
    t += RunUntilPaid(100, 3.0);
    // Ten items 0.1 s apart take about 1 s to leave, and the last flies for 1 s more, which gives
    // 2 s. The tolerance is three frames.
    EXPECT_NEAR(t, 2.0, 0.1) << "the total is in when the tenth item lands";
}

TEST_F(ConsumablesSpenderTest, AResumedPaymentPaysOnlyWhatIsLeftInFewerLargerShares) {
    spent->SetValue(60);
    auto spender = Start(100);
    // One above the 60 already paid, so the loop stops at the first landing, which brings the
    // counter to 85.
    RunUntilPaid(61, 3.0);
    EXPECT_EQ(spent->Value(), 85) << "the first of 4 flights carries 25";
    RunUntilPaid(100, 3.0);
    EXPECT_EQ(spent->Value(), 100);
    EXPECT_EQ(wallet->Money->Value(), 1'000'000 - 40);
    EXPECT_EQ(pools->Pool.Pops, 4);
}

TEST_F(ConsumablesSpenderTest, AnEmptyWalletPausesThePaymentAndNewMoneyResumesIt) {
    wallet->Money->SetValue(30);
    auto spender = Start(100);
    // Three seconds, longer than the 2 s a full payment of 100 takes, so stopping at 30 is due to
    // the wallet and not to a lack of time.
    engine.RunFrames(90, Dt);
    EXPECT_EQ(spent->Value(), 30);
    EXPECT_EQ(wallet->Money->Value(), 0);
    EXPECT_FALSE(spender->Session().has_value()) << "the stretch is dropped while the wallet is empty";
    // The same spender goes on without a new call to RunAsync. It takes the 70 still owed, which
    // leaves 430 of the 500.
    wallet->Money->SetValue(500);
    RunUntilPaid(100, 5.0);
    EXPECT_EQ(spent->Value(), 100);
    EXPECT_EQ(wallet->Money->Value(), 430);
}

TEST_F(ConsumablesSpenderTest, DisposingKeepsWhatWasPaidAndLetsTheItemsInTheAirLandUnpaid) {
    auto spender = Start(100);
    // Stops at the first landing, with 10 paid and the later items still flying.
    RunUntilPaid(10, 3.0);
    spender->Dispose();
    const int paid = spent->Value();
    EXPECT_GT(paid, 0);
    EXPECT_LT(paid, 100);
    EXPECT_GT(pools->Pool.Pops, pools->Pool.Pushes) << "items were still in the air";
    // Two seconds against a flight of one, so each item in the air has time to land and return to
    // the pool.
    engine.RunFrames(60, Dt);
    EXPECT_EQ(spent->Value(), paid) << "nothing is paid after disposal";
    EXPECT_EQ(wallet->Money->Value(), 1'000'000 - paid);
    EXPECT_EQ(pools->Pool.Pushes, pools->Pool.Pops) << "the items in the air still came back to the pool";
    // Destroying the spender after Dispose and then stepping the engine checks that nothing left
    // in the engine still needs it.
    spender.reset();
    engine.RunFrames(2, Dt);
}

TEST_F(ConsumablesSpenderTest, ATotalOfZeroOrLessNeverStartsAPayment) {
    for (int total : {0, -1, -500}) {
        auto spender = Start(total);
        // The counter, pool and wallet are shared by the three totals, so a payment started by one
        // of them would show up in the later rounds as well.
        engine.RunFrames(60, Dt);
        EXPECT_EQ(spent->Value(), 0) << total;
        EXPECT_EQ(pools->Pool.Pops, 0) << total;
        EXPECT_EQ(wallet->Money->Value(), 1'000'000) << total;
        EXPECT_FALSE(spender->Session().has_value()) << total;
    }
}

TEST_F(ConsumablesSpenderTest, ArgumentsThatCouldNeverPayAreRefusedWhenBuilt) {
    const Handle<Platform::GameObject> from(*payer), to(*target);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN needs its own case because every ordered comparison with it is false, so a plain check
    // for zero or less would let it through.
    for (float consume : {0.0f, -1.0f, nan, inf}) {
        EXPECT_THROW(ConsumablesSpenderArgs(100, consume, 1.0f, from, to), ArgumentOutOfRange) << consume;
    }
    for (float flight : {-0.5f, nan, inf}) {
        EXPECT_THROW(ConsumablesSpenderArgs(100, 1.0f, flight, from, to), ArgumentOutOfRange) << flight;
    }
    // The lower limits differ: a flight may take no time at all, while the consume duration must
    // be above zero. It may still be shorter than the 0.1 s between flights.
    EXPECT_NO_THROW(ConsumablesSpenderArgs(100, 0.05f, 0.0f, from, to));
    // An empty handle is reported as a missing argument, a different exception from the one for a
    // bad duration.
    EXPECT_THROW(ConsumablesSpenderArgs(100, 1.0f, 1.0f, Handle<Platform::GameObject>(), to),
                 Brackwell::Platform::ArgumentNull);
}

} // namespace
