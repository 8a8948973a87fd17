/*
 * Runs the rate-app cheat against a review manager whose request and launch counts show what
 * reached the store. The cheat is a loop started by RunAsync or by CheatsStartup: a panel press
 * starts one review, frames have to run for it to finish, and only then is the next press heard.
 * The loop ends when the cheat is disposed or destroyed, or when the review service throws. The
 * last test checks that the container names a missing collaborator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/prefs/EnginePrefsService.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/prefs/MemoryPrefsStore.hpp"
#include "platform/services/ReviewManager.hpp"
#include "tests/shell/cheats/CheatsFixture.hpp"
#include "shell/cheats/CheatsStartup.hpp"
#include "shell/cheats/RateAppCheat.hpp"
#include "shell/review/AndroidRateAppService.hpp"
#include "shell/review/SingleCallRateAppService.hpp"

using namespace Brackwell::Dockmere::Cheats;
using namespace Brackwell::Dockmere::Cheats::Testing;
using namespace Brackwell::Platform;
using Brackwell::Dockmere::RateApp::AndroidRateAppService;
using Brackwell::Dockmere::RateApp::IRateAppService;
using Brackwell::Dockmere::RateApp::SingleCallRateAppService;

namespace {

constexpr const char* RateApp = RateAppCheatOptions::CategoryName;

class RateAppCheatTest : public CheatsFixture {
protected:
    // The cheat gets the Android service directly, not the single-call wrapper, which is why the
    // limit does not apply to it.
    std::shared_ptr<RateAppCheat> ReviewCheat() { return std::make_shared<RateAppCheat>(Android, Panel); }
    void PressRate() { Panel->Press(RateApp, RateAppCheatOptions::RequestRateAppName); }
    void CountRateWillStart(IRateAppService& service) {
        _subscriptions.push_back(service.RateWillStart().Subscribe([this](IRateAppService&) { ++RateWillStart; }));
    }

    std::shared_ptr<ReviewManager> Manager = std::make_shared<ReviewManager>();
    std::shared_ptr<AndroidRateAppService> Android = std::make_shared<AndroidRateAppService>(Manager);
    int RateWillStart = 0;

private:
    // Declared after the counter and the service, so the subscriptions are destroyed before both.
    std::vector<Disposable> _subscriptions;
};

// The gameplay path uses up its one request first, so the counts start at 1. The three presses
// then bring them to 2, 3 and 4, and RateWillStart ends at 4 because the gameplay review raised it
// too.
TEST_F(RateAppCheatTest, EveryRatePressReachesTheStoreEvenAfterTheOncePerInstallLimitIsUsed) {
    CountRateWillStart(*Android);
    auto prefs = std::make_shared<Brackwell::Utils::Prefs::EnginePrefsService>(std::make_shared<MemoryPrefsStore>());
    SingleCallRateAppService gameplay(Android, prefs);
    auto used = gameplay.RateAsync({});
    RunFrames(3);
    ASSERT_TRUE(used.IsCompletedSuccessfully());
    // The second gameplay call completes with no frame run, and the request count stays at 1: it
    // succeeds without asking the store.
    auto again = gameplay.RateAsync({});
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    ASSERT_EQ(Manager->RequestCount(), 1) << "the gameplay path is limited";

    auto cheat = ReviewCheat();
    auto loop = cheat->RunAsync();
    for (int press = 1; press <= 3; ++press) {
        PressRate();
        // Each review needs these frames to finish; a press made before that would be dropped and
        // the counts would fall behind.
        RunFrames(3);
        EXPECT_EQ(Manager->RequestCount(), 1 + press);
        EXPECT_EQ(Manager->LaunchCount(), 1 + press);
    }
    EXPECT_EQ(RateWillStart, 4);
    // Finished reviews do not end the loop. It keeps waiting for presses until Dispose cancels it.
    EXPECT_FALSE(loop.IsCompleted());
    cheat->Dispose();
    EXPECT_TRUE(loop.IsCanceled());
    EXPECT_TRUE(Panel->Categories().empty());
}

// Presses during a review are lost, not saved up. The second comes before any frame and the third
// one frame later; had either been queued, the five frames that follow would have raised the count
// above 1.
TEST_F(RateAppCheatTest, PressesDuringARunningReviewAreDropped) {
    auto cheat = ReviewCheat();
    auto loop = cheat->RunAsync();
    PressRate();
    PressRate(); // the store has not answered yet
    RunFrames(1);
    PressRate();
    RunFrames(5);
    EXPECT_EQ(Manager->RequestCount(), 1);
    PressRate();
    RunFrames(3);
    EXPECT_EQ(Manager->RequestCount(), 2) << "a press after the review ends is heard";
    cheat.reset(); // destroying the cheat cancels its loop too
    EXPECT_TRUE(loop.IsCanceled());
}

// A review service whose store interface throws.
class ThrowingRateAppService : public IRateAppService {
public:
    Event<IRateAppService&>& RateWillStart() override { return _event; }
    // There is no coroutine here, so the exception leaves the call itself and not a returned task.
    // The cheat's loop has to cope with a service that fails before it hands back anything to
    // await.
    Task<> RateAsync(CancellationToken) override {
        ++Calls;
        throw InvalidOperation("store unreachable");
    }
    int Calls = 0;

private:
    Event<IRateAppService&> _event;
};

// One start-up call runs both cheats, the money cheat first, which gives the order of the
// categories. The review error must stay inside the review loop: it is logged, Press returns
// normally, and the other cheat goes on working.
TEST_F(RateAppCheatTest, StartupRegistersBothCheatsAndAReviewErrorEndsTheLoopLogged) {
    Wallet->Init();
    auto failing = std::make_shared<ThrowingRateAppService>();
    auto money = MoneyCheat();
    auto review = std::make_shared<RateAppCheat>(failing, Panel);
    CheatsStartup startup(money, review);
    startup.Run();
    auto categories = Panel->Categories();
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].Name, "Products");
    EXPECT_EQ(categories[1].Name, "Rate App");

    PressRate();
    // No frame is run after the press: the call, the throw and the log entry all happen within
    // Press.
    EXPECT_EQ(failing->Calls, 1);
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "store unreachable"));
    PressRate();
    EXPECT_EQ(failing->Calls, 1) << "the loop ended with the error";
    Panel->Press(ProductsCategory, "AddMoney");
    EXPECT_EQ(Wallet->Amount->Value(), 10000) << "the money cheat is unaffected";
}

TEST_F(RateAppCheatTest, RejectsMissingDependencies) {
    // The cheats and their collaborators come from the container, which never
    // hands out null: what is missing stops the making, named in the error.
    struct Case {
        const char* Name;
        bool BindReview;
        bool BindPanel;
        bool BindMoneyCheat;
        std::vector<std::string> Expected;
    };
    // Each case leaves out one binding and expects both the missing type and the type that needed
    // it. In the first two the failure lies one level down, in the review cheat, although the
    // start-up is what gets resolved.
    const Case cases[] = {
        {"review cheat without the store", false, true, true, {"IRateAppService'", "RateAppCheat'"}},
        {"review cheat without the panel", true, false, true, {"DebugOptions'", "RateAppCheat'"}},
        {"start-up without the money cheat", true, true, false, {"CommonProductsCheat'", "CheatsStartup'"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto container = Container::CreateRoot();
        if (c.BindReview) container->Bind<IRateAppService>().ToSelf().FromInstance(Android);
        if (c.BindPanel) container->Bind<DebugOptions>().ToSelf().FromInstance(Panel);
        // Bound as a finished instance, so the container needs neither a wallet nor a currency id,
        // and those cannot be the cause of the error.
        if (c.BindMoneyCheat) container->Bind<CommonProductsCheat>().ToSelf().FromInstance(MoneyCheat());
        container->Bind<RateAppCheat>().ToSelf();
        container->Bind<CheatsStartup>().ToSelf();
        container->Build();
        try {
            container->Resolve<CheatsStartup>();
            ADD_FAILURE() << "the cheats started without their collaborators";
        } catch (const KeyNotFound& e) {
            for (const auto& part : c.Expected) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Container::CreateRoot()->Bind<RateAppCheat>().ToSelf().FromInstance(nullptr), ArgumentNull);
}

} // namespace
