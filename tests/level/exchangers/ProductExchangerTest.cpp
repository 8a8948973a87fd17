// Service counters: the exchange rounds, the service time read every frame,
// the hand-over of what the pile still holds, cancelling, and the level-up
// look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/Waits.hpp"
#include "platform/ui/Text.hpp"
#include "shell/effects/OneShotFxSpawner.hpp"
#include "shell/ui/ToastAnimation.hpp"
#include "world/stacking/ItemsStackExtension.hpp"
#include "tests/level/exchangers/ExchangerFixture.hpp"

namespace ExchangerTests {
namespace {

// Drives a service counter through whole exchanges and checks both what the passenger carries and
// what the counts say. ExchangeAsync takes the accepted products at once, lets the service time
// pass frame by frame, and then hands over passes. The tests therefore look at the state right
// after the call, step the engine, and look again at the end. Each test gets a freshly initialised
// rig, and the service level chosen in it decides whether frames have to be stepped at all.
class ProductExchangerTest : public ::testing::Test {
protected:
    void SetUp() override { rig.InitCounter(); }

    // Steps frames until the task ends; the frame count it took.
    int RunToEnd(Task<>& task, int limit = 1000) {
        // The limit keeps a stuck task from hanging the run: it returns 1000 with the task still
        // open, so callers check completion or the frame count. A task that is already complete
        // gives 0.
        int frames = 0;
        while (!task.IsCompleted() && frames < limit) {
            rig.engine.Step(ExchangerRig::Dt);
            ++frames;
        }
        return frames;
    }

    ExchangerRig rig;
};

TEST_F(ProductExchangerTest, EachRoundTakesOneOfEveryAcceptedProductAndHandsOverOnePass) {
    struct Case {
        const char* what;
        int luggage, animals, passes;
        int rounds;
    };
    // Rounds are the larger of the two product counts, capped by the passes. Case one: max(2, 1) =
    // 2 with 5 passes gives 2. Case two: max(3, 0) = 3 with 1 pass gives 1.
    const Case cases[] = {
        {"2 luggage and 1 animal, 5 passes", 2, 1, 5, 2},
        {"3 luggage, 1 pass: the pile limits the rounds", 3, 0, 1, 1},
        {"1 animal only", 0, 1, 3, 1},
        {"4 luggage, 4 passes", 4, 0, 4, 4},
    };
    rig.SetServiceLevel(2); // instant, so each case ends at once
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The intake counts carry over from case to case because the rig is shared, so each case
        // compares differences. The first case leaves luggage at 2 and the second raises it to 3.
        const int luggageBefore = rig.luggageModule->ProductsCount().Value();
        const int animalsBefore = rig.animalModule->ProductsCount().Value();
        // Pile and saved count are emptied together before stocking. Otherwise the 3 passes left
        // over from the first case would add to the single pass of the second and lift its limit.
        ItemsStacking::ItemsStackExtension::Clear(*rig.sending);
        rig.exchanger->OutProducts()->SetValue(0);
        rig.Stock(c.passes);
        auto& passenger = rig.MakePassenger(c.luggage, c.animals);
        auto& carried = passenger.ProductsStack();
        // The exchange size is what the passenger could hand in, before the pile limits it: 3 in
        // the second case, although one round follows.
        EXPECT_EQ(rig.exchanger->GetExchangeSize(carried), std::max(c.luggage, c.animals));
        ASSERT_TRUE(rig.exchanger->CanExchange(passenger));

        Task<> exchange = rig.exchanger->ExchangeAsync(passenger, CancellationToken{});
        ASSERT_TRUE(exchange.IsCompletedSuccessfully());

        // A product takes part in a round while the passenger still has some of it. In the first
        // case that is min(2, 2) = 2 luggage and min(1, 2) = 1 animal.
        const int luggageTaken = std::min(c.luggage, c.rounds);
        const int animalsTaken = std::min(c.animals, c.rounds);
        EXPECT_EQ(carried.CountOf(rig.luggage), c.luggage - luggageTaken) << "luggage left on the passenger";
        EXPECT_EQ(carried.CountOf(rig.animal), c.animals - animalsTaken) << "animals left on the passenger";
        EXPECT_EQ(carried.CountOf(rig.pass), c.rounds) << "one pass per round";
        EXPECT_EQ(rig.luggageModule->ProductsCount().Value() - luggageBefore, luggageTaken) << "luggage count saved";
        EXPECT_EQ(rig.animalModule->ProductsCount().Value() - animalsBefore, animalsTaken) << "animal count saved";
        EXPECT_EQ(rig.sending->CountOf(rig.pass), c.passes - c.rounds) << "passes left on the counter";
        EXPECT_EQ(rig.exchanger->OutProducts()->Value(), c.passes - c.rounds) << "the counter's saved count";
    }
}

TEST_F(ProductExchangerTest, ARoundVisitsTheModulesInOrderAndSkipsOneWhoseProductHasRunOut) {
    rig.SetServiceLevel(2);
    rig.Stock(5);
    auto& passenger = rig.MakePassenger(2, 1);
    std::vector<std::string> order;
    // The intake piles are reached through the modules' objects, since MakeModule puts both on the
    // same one.
    auto& luggagePile = *rig.luggageModule->GetGameObject().GetComponent<ItemsStacking::ProductsStack>();
    auto& animalPile = *rig.animalModule->GetGameObject().GetComponent<ItemsStacking::ProductsStack>();
    // The subscriptions are kept in locals so that they last through the exchange and record each
    // push in turn.
    auto a = luggagePile.OnPushAsObservable().Subscribe([&](const Unit&) { order.push_back("luggage"); });
    auto b = animalPile.OnPushAsObservable().Subscribe([&](const Unit&) { order.push_back("animal"); });
    Task<> exchange = rig.exchanger->ExchangeAsync(passenger, CancellationToken{});
    ASSERT_TRUE(exchange.IsCompletedSuccessfully());
    EXPECT_EQ(order, (std::vector<std::string>{"luggage", "animal", "luggage"}))
        << "the first round takes a suitcase and the animal, the second the other suitcase";
    EXPECT_EQ(passenger.ProductsStack().CountOf(rig.pass), 2);
}

TEST_F(ProductExchangerTest, APassengerWithNothingAcceptedOrAnEmptyPileCannotBeServed) {
    auto& empty = rig.MakePassenger(0, 0);
    // Stocked before the first check, so that the refusal can come only from the passenger's empty
    // hands and not from an empty pile.
    rig.Stock(2);
    EXPECT_FALSE(rig.exchanger->CanExchange(empty)) << "nothing the counter takes";
    auto& carrying = rig.MakePassenger(1, 0);
    EXPECT_TRUE(rig.exchanger->CanExchange(carrying));
    // Only the pile is cleared while the saved count still says 2, so the refusal shows that
    // CanExchange goes by the passes actually lying there.
    ItemsStacking::ItemsStackExtension::Clear(*rig.sending);
    EXPECT_FALSE(rig.exchanger->CanExchange(carrying)) << "no pass to hand out";
}

TEST_F(ProductExchangerTest, TheServiceTimeRisesByTheFrameTimeOverTheDurationAndEndsAtExactlyOne) {
    rig.Stock(1);
    auto& passenger = rig.MakePassenger(1, 0);
    std::vector<float> reports;
    // The callback already runs inside this call, before a frame has passed, which is why a report
    // can be checked right away.
    Task<> exchange = rig.exchanger->ExchangeAsync(passenger, CancellationToken{}, [&](float p) { reports.push_back(p); });
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), 0.0f) << "reported 0 before the first frame";
    EXPECT_EQ(rig.luggageModule->ProductsCount().Value(), 1) << "taken before the service time";
    EXPECT_EQ(passenger.ProductsStack().CountOf(rig.pass), 0) << "nothing handed over yet";

    // Each frame adds (1/30) / 4 = 1/120 to the progress, so about 120 frames fill it. The
    // tolerance of one frame allows for rounding in the float sum.
    const int frames = RunToEnd(exchange);
    ASSERT_TRUE(exchange.IsCompletedSuccessfully());
    EXPECT_NEAR(frames, 120, 1) << "4 s at 30 frames a second";
    EXPECT_EQ(reports.back(), 1.0f);
    // The loop leaves out the last step, which may be shorter than the others because the progress
    // stops at 1.
    for (std::size_t i = 1; i + 1 < reports.size(); ++i) {
        EXPECT_NEAR(reports[i] - reports[i - 1], 1.0f / 120, 1e-4f) << "step " << i;
    }
    EXPECT_LE(reports.back() - reports[reports.size() - 2], 1.0f / 120 + 1e-4f) << "the last step is clamped to 1";
    EXPECT_EQ(passenger.ProductsStack().CountOf(rig.pass), 1);
}

TEST_F(ProductExchangerTest, AnUpgradeBoughtDuringTheServiceShortensTheRestAtOnce) {
    rig.Stock(1);
    auto& passenger = rig.MakePassenger(1, 0);
    float progress = -1;
    Task<> exchange = rig.exchanger->ExchangeAsync(passenger, CancellationToken{}, [&](float p) { progress = p; });
    // Sixty steps of 1/120 bring the progress to 0.5.
    for (int i = 0; i < 60; ++i) rig.engine.Step(ExchangerRig::Dt);
    EXPECT_NEAR(progress, 0.5f, 1e-3f) << "half of 4 s";
    rig.SetServiceLevel(1); // 2 s: the remaining half takes 1 s
    // Each frame now adds (1/30) / 2 = 1/60, so the remaining 0.5 takes 30 frames. Starting the
    // service over would take 60, and keeping the old duration would take 60 as well.
    const int rest = RunToEnd(exchange);
    EXPECT_NEAR(rest, 30, 1);
    EXPECT_EQ(progress, 1.0f);
}

TEST_F(ProductExchangerTest, AServiceTimeOfZeroOrLessIsInstant) {
    // Levels 2 and 3 stand for 0 s and -1 s in the rig's table. Neither can serve as a divisor for
    // progress, so both have to finish without waiting.
    for (int level : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "level " << level);
        rig.SetServiceLevel(level);
        // The previous pass through the loop used up its pass, so each level needs one of its own.
        rig.Stock(1);
        auto& passenger = rig.MakePassenger(1, 0);
        std::vector<float> reports;
        Task<> exchange = rig.exchanger->ExchangeAsync(passenger, CancellationToken{}, [&](float p) { reports.push_back(p); });
        EXPECT_TRUE(exchange.IsCompletedSuccessfully()) << "no frame waited";
        // Even an instant service reports both ends, so a progress display is started and
        // completed.
        EXPECT_EQ(reports, (std::vector<float>{0.0f, 1.0f}));
        EXPECT_EQ(passenger.ProductsStack().CountOf(rig.pass), 1);
    }

    // Dropping to 0 during a service ends it on the next frame.
    rig.SetServiceLevel(0);
    rig.Stock(1);
    auto& passenger = rig.MakePassenger(1, 0);
    Task<> exchange = rig.exchanger->ExchangeAsync(passenger, CancellationToken{});
    // One frame at 4 s puts the exchange in the middle of its wait, so the level change below
    // meets a running service.
    rig.engine.Step(ExchangerRig::Dt);
    rig.SetServiceLevel(2);
    EXPECT_EQ(RunToEnd(exchange), 1);
}

TEST_F(ProductExchangerTest, TheHandOverGivesOnlyWhatThePileStillHolds) {
    rig.Stock(3);
    auto& passenger = rig.MakePassenger(3, 0);
    // All three suitcases are taken in this call, while the pile still holds three passes; the
    // number handed over is settled later.
    Task<> exchange = rig.exchanger->ExchangeAsync(passenger, CancellationToken{});
    // Another station takes two passes off the shared pile during the service.
    for (int i = 0; i < 10; ++i) rig.engine.Step(ExchangerRig::Dt);
    // Pile and saved count are lowered from 3 to 1 together, as another station would leave them.
    ItemsStacking::ItemsStackExtension::PopWithCount(*rig.sending, rig.pass, 2);
    rig.exchanger->OutProducts()->SetValue(1);

    // Three rounds were paid for but one pass remains, so the hand-over gives one and the count
    // goes from 1 to 0, not to -2.
    RunToEnd(exchange);
    ASSERT_TRUE(exchange.IsCompletedSuccessfully()) << "the passenger is not stuck at the desk";
    EXPECT_EQ(passenger.ProductsStack().CountOf(rig.pass), 1);
    EXPECT_EQ(rig.sending->CountOf(rig.pass), 0);
    EXPECT_EQ(rig.exchanger->OutProducts()->Value(), 0) << "never below none";
    EXPECT_EQ(passenger.ProductsStack().CountOf(rig.luggage), 0) << "all three were handed in";
}

TEST_F(ProductExchangerTest, CancellingDuringTheServiceKeepsWhatWasTakenAndHandsNothingOver) {
    rig.Stock(2);
    auto& passenger = rig.MakePassenger(2, 0);
    CancellationTokenSource cts;
    Task<> exchange = rig.exchanger->ExchangeAsync(passenger, cts.Token());
    // Thirty of 120 frames: a quarter of the service is done when the token is cancelled.
    for (int i = 0; i < 30; ++i) rig.engine.Step(ExchangerRig::Dt);
    cts.Cancel();
    // No frame is stepped after Cancel, so the cancellation has to reach the waiting task
    // directly.
    EXPECT_TRUE(exchange.IsCanceled());
    // Both suitcases were taken before the wait and are not given back. Passes move only at the
    // hand-over, so the pile and its count still agree at 2.
    EXPECT_EQ(rig.luggageModule->ProductsCount().Value(), 2);
    EXPECT_EQ(passenger.ProductsStack().CountOf(rig.pass), 0);
    EXPECT_EQ(rig.sending->CountOf(rig.pass), 2);
    EXPECT_EQ(rig.exchanger->OutProducts()->Value(), 2);
}

TEST_F(ProductExchangerTest, TheOutCountIsThePlainSavedCountOfTheCountersOwnId) {
    // A second rig is needed because SetUp has already initialised the fixture's one, and the
    // saved count has to exist before the counter looks for it.
    ExchangerRig fresh;
    auto saved = Brackwell::Utils::Persistence::PersistenceServiceExtension::GetOrAddComponent<Persistence::ProductPersistentComponent>(
        *fresh.persistence, fresh.counterId);
    saved->SetValue(7);
    fresh.InitCounter();
    // Compares pointers, not values: a copy holding 7 would fail here, and later stocking through
    // the save would not reach the counter.
    EXPECT_EQ(fresh.exchanger->OutProducts(), saved) << "shared with whoever stocks the pile under the same id";
    EXPECT_EQ(fresh.exchanger->Queue().Capacity(), 4);
    EXPECT_EQ(fresh.exchanger->OutProductId(), fresh.pass);
}

TEST_F(ProductExchangerTest, TheLevelUpShowsTheNewDurationAndEndsWhenTheEffectAndTheFlexHaveBoth) {
    // A flex that ends when the test says.
    class HeldFlex : public ComponentBase<HeldFlex, CharacterTests::RecordingAnimations> {
    public:
        // Counts the call before waiting, so a test can tell that the flex has begun while it is
        // still held. The token goes into the wait, which lets a cancelled level-up leave it.
        Task<> PlayFlexAsync(CancellationToken ct) override {
            ++Flexes;
            co_await WaitUntil([this] { return Released; }, ct);
        }
        int Flexes = 0;
        bool Released = false;
    };

    GameObject& viewObject = rig.view->GetGameObject();
    GameObject& toastObject = rig.engine.CreateObject("Toast", &viewObject);
    auto& animation = toastObject.AddComponent<Ui::ToastAnimation>();
    auto& label = toastObject.AddComponent<Text>();
    auto& toast = viewObject.AddComponent<Level::ExchangeServiceDurationUpgradeToast>();
    SetField(toast, "Animation", Handle<Ui::ToastAnimation>(animation));
    SetField(toast, "Label", Handle<Text>(label));
    // One decimal place, so 2.5 shows as "2.5 s" and a whole second as "1.0 s".
    SetField(toast, "LabelFormat", std::string("{0:F1} s"));
    auto& spawner = viewObject.AddComponent<Brackwell::Brinewisp::Vfx::OneShotFxSpawner>();
    SetField(spawner, "Template", TemplateRef("Puff", rig.engine.CreateTemplate("Puff")));
    // Half a second is 15 frames at the rig's step.
    SetField(spawner, "Lifetime", 0.5f);
    auto& flex = viewObject.AddComponent<HeldFlex>();
    SetField(*rig.view, "DurationUpgradeToast", Handle<Level::ExchangeServiceDurationUpgradeToast>(toast));
    SetField(*rig.view, "LevelUpFxSpawner", Handle<Brackwell::Brinewisp::Vfx::OneShotFxSpawner>(spawner));
    SetField(*rig.view, "CharacterAnimations", Handle<Gameplay::Characters::CharacterAnimationsBase>(flex));
    // The toast was added to a running scene; one frame passes before its resting state is
    // checked.
    rig.engine.Step(ExchangerRig::Dt);
    EXPECT_FALSE(toastObject.ActiveSelf()) << "the toast rests hidden";

    Task<> levelUp = rig.view->PlayLevelUpAsync(2.5f, CancellationToken{});
    EXPECT_EQ(label.GetText(), "2.5 s");
    EXPECT_TRUE(toastObject.ActiveSelf()) << "the toast is showing";
    EXPECT_EQ(flex.Flexes, 1);
    // Thirty frames are 1 s, twice the effect's lifetime, so what still holds the level-up open is
    // the flex.
    for (int i = 0; i < 30; ++i) rig.engine.Step(ExchangerRig::Dt);
    EXPECT_FALSE(levelUp.IsCompleted()) << "the effect is over, the flex is not";
    flex.Released = true;
    // Two frames are allowed for the wait to notice the flag and for the level-up to finish after
    // it.
    rig.engine.Step(ExchangerRig::Dt);
    rig.engine.Step(ExchangerRig::Dt);
    EXPECT_TRUE(levelUp.IsCompletedSuccessfully());

    // Without the flex, the effect's lifetime alone decides.
    SetField(*rig.view, "CharacterAnimations", Handle<Gameplay::Characters::CharacterAnimationsBase>());
    // With an empty animations handle there is no flex to wait for, so the view has to cope with
    // that part being absent.
    Task<> second = rig.view->PlayLevelUpAsync(1.0f, CancellationToken{});
    EXPECT_EQ(label.GetText(), "1.0 s");
    int frames = 0;
    // The cap of 100 frames turns a level-up that never ends into a failed count instead of an
    // endless loop.
    while (!second.IsCompleted() && frames < 100) {
        rig.engine.Step(ExchangerRig::Dt);
        ++frames;
    }
    EXPECT_NEAR(frames, 15, 1) << "half a second";
}

} // namespace
} // namespace ExchangerTests
