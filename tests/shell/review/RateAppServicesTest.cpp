/*
 * Checks when the player is asked for a store review, and how often, against a simulated
 * ReviewManager that answers as frames are run. The Android service announces a review, requests
 * it and then launches it. The single-call wrapper passes its first call on to that service and
 * records it in the preferences, so later calls complete without reaching the store. The presenter
 * decides the moment, asking at the second point it receives. Tests share the fixture's manager,
 * services and preference store, and simulate a later launch by replacing the first two while
 * keeping the store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/prefs/EnginePrefsService.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/MemoryPrefsStore.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/services/ReviewManager.hpp"
#include "tests/platform/tasks/TaskTestSupport.hpp"
#include "shell/review/AndroidRateAppService.hpp"
#include "shell/review/GameplayRateAppPresenter.hpp"
#include "shell/review/SingleCallRateAppService.hpp"
#include "shell/review/StubRateAppService.hpp"

using namespace Brackwell::Dockmere::RateApp;
using namespace Brackwell::Platform;
using Brackwell::Utils::Prefs::EnginePrefsService;

namespace {

// The trailing space is part of the tag, so cutting off its length leaves the bare message.
constexpr const char* Tag = "[AndroidRateAppService] ";

class RateAppTest : public Testing::TaskFixture {
protected:
    // The review lines the store service logged, tag removed, in order.
    std::vector<std::string> ReviewLines() const {
        std::vector<std::string> lines;
        for (const auto& m : Logs.Messages(LogLevel::Info)) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test and other Info messages are skipped.
            if (m.rfind(Tag, 0) == 0) lines.push_back(m.substr(std::string(Tag).size()));
        }
        return lines;
    }
    // Counts every RateWillStart of the store service.
    void Listen(IRateAppService& service) {
        // The handler writes to Raisers through this. The subscriptions are declared after that
        // vector and so are destroyed before it.
        _subscriptions.push_back(service.RateWillStart().Subscribe([this](IRateAppService& s) { Raisers.push_back(&s); }));
    }
    // Each call builds a new wrapper around the current Android service and Store. Wrappers share
    // the done flag through Store, and a test that replaces Android must call this again to get a
    // wrapper that uses the new one.
    std::shared_ptr<SingleCallRateAppService> SingleCall() {
        return std::make_shared<SingleCallRateAppService>(Android, std::make_shared<EnginePrefsService>(Store));
    }

    std::shared_ptr<MemoryPrefsStore> Store = std::make_shared<MemoryPrefsStore>();
    std::shared_ptr<ReviewManager> Manager = std::make_shared<ReviewManager>();
    // Built from Manager, so it must be declared after it. Replacing Manager later does not reach
    // this service, which is why tests replace both together.
    std::shared_ptr<AndroidRateAppService> Android = std::make_shared<AndroidRateAppService>(Manager);
    std::vector<IRateAppService*> Raisers;

private:
    std::vector<Disposable> _subscriptions;
};

} // namespace

TEST_F(RateAppTest, StoreServiceAnnouncesRequestsThenLaunchesWithTheGrantedFlow) {
    Listen(*Android);
    auto task = Android->RateAsync({});
    // The announcement is raised inside RateAsync, before any frame has run.
    ASSERT_EQ(Raisers.size(), 1u);
    EXPECT_EQ(Raisers[0], Android.get()) << "the handler receives the raising service";
    EXPECT_FALSE(task.IsCompleted());
    // The first frame brings the answer to the request and starts the launch. The second brings
    // the answer to the launch and completes the task.
    RunFrames(1);
    EXPECT_EQ(Manager->LaunchCount(), 1) << "launch follows the granted request";
    EXPECT_FALSE(task.IsCompleted());
    RunFrames(1);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(ReviewLines(),
              (std::vector<std::string>{"Review request", "Review request success", "Review launch", "Review launch success"}));
}

TEST_F(RateAppTest, StoreErrorsAreLoggedAndTheTaskStillCompletesNormally) {
    struct Case {
        const char* Name;
        bool FailRequest;
        int Code;
        // A refused launch still counts as one, because it was attempted. A refused request stops
        // the flow earlier, so its count is 0.
        int Launches;
        std::vector<std::string> Lines;
    };
    const std::vector<Case> cases = {
        {"request refused", true, 7, 0, {"Review request", "Review request error: 7"}},
        {"launch refused", false, 9, 1, {"Review request", "Review request success", "Review launch", "Review launch error: 9"}},
    };
    for (const auto& c : cases) {
        // Logs, manager and service are renewed for each case, so the lines and counts compared
        // below belong to that case alone.
        Logs.Clear();
        Manager = std::make_shared<ReviewManager>();
        Android = std::make_shared<AndroidRateAppService>(Manager);
        if (c.FailRequest) Manager->FailNextRequest(c.Code);
        else Manager->FailNextLaunch(c.Code);
        auto task = Android->RateAsync({});
        RunFrames(3);
        ASSERT_TRUE(task.IsCompletedSuccessfully()) << c.Name;
        EXPECT_EQ(Manager->LaunchCount(), c.Launches) << c.Name;
        EXPECT_EQ(ReviewLines(), c.Lines) << c.Name;
    }
}

TEST_F(RateAppTest, CancellingWhileTheStoreIsAskedEndsTheTaskCancelledWithoutLaunching) {
    CancellationTokenSource source;
    auto task = Android->RateAsync(source.Token());
    source.Cancel();
    ASSERT_TRUE(task.IsCanceled());
    // Two frames are enough for a full review, so a request that carried on after the cancellation
    // would show up as a launch.
    RunFrames(2);
    EXPECT_EQ(Manager->LaunchCount(), 0);
}

TEST_F(RateAppTest, SingleCallReachesTheStoreOncePerInstallEvenAcrossLaunches) {
    auto first = SingleCall();
    Listen(*first);
    const int savesBefore = Store->SaveCount();
    auto task = first->RateAsync({});
    // No frame has run yet, so the flag is already stored while the store's answer is pending. A
    // game closed at this point would not ask again.
    EXPECT_TRUE(Store->GetInt(std::string(SingleCallRateAppService::IsRateAppCalledKey), 0) > 0)
        << "the flag is written before the store answers";
    EXPECT_GT(Store->SaveCount(), savesBefore) << "the flag is persisted at once";
    ASSERT_EQ(Raisers.size(), 1u) << "a handler added through the wrapper hears the store service";
    EXPECT_EQ(Raisers[0], Android.get());
    RunFrames(2);
    ASSERT_TRUE(task.IsCompletedSuccessfully());

    // A later launch: new services over the same preferences.
    Manager = std::make_shared<ReviewManager>();
    Android = std::make_shared<AndroidRateAppService>(Manager);
    auto later = SingleCall();
    Listen(*later);
    auto again = later->RateAsync({});
    EXPECT_TRUE(again.IsCompletedSuccessfully()) << "completes at once";
    RunFrames(2);
    // Raisers still holds the entry from the first launch, so a size of 1 means the later launch
    // added none. The request count belongs to the new manager and starts from zero.
    EXPECT_EQ(Raisers.size(), 1u) << "no second RateWillStart";
    EXPECT_EQ(Manager->RequestCount(), 0);
}

TEST_F(RateAppTest, AFailedOrCancelledFirstReviewStillCountsAsDone) {
    Manager->FailNextRequest(2);
    auto service = SingleCall();
    auto failed = service->RateAsync({});
    RunFrames(2);
    ASSERT_TRUE(failed.IsCompletedSuccessfully());

    CancellationTokenSource source;
    auto cancelledWhileAsking = SingleCall();
    // The failed review has set the flag, so it is removed to let a second call through. This
    // wrapper was built while the flag was still set and yet reaches the store, so the flag is
    // looked up at the call and not at construction.
    Store->DeleteKey(std::string(SingleCallRateAppService::IsRateAppCalledKey));
    auto cancelled = cancelledWhileAsking->RateAsync(source.Token());
    source.Cancel();
    EXPECT_TRUE(cancelled.IsCanceled());
    RunFrames(1);

    auto after = service->RateAsync({});
    EXPECT_TRUE(after.IsCompletedSuccessfully());
    // One request was refused and one was cancelled. The last call found the flag that the
    // cancelled one had set and made none.
    EXPECT_EQ(Manager->RequestCount(), 2) << "only the two first calls asked the store";
}

TEST_F(RateAppTest, AnAlreadyCancelledTokenFailsBeforeTheFlagIsSetOrAnythingIsRaised) {
    auto service = SingleCall();
    Listen(*service);
    CancellationTokenSource source;
    source.Cancel();
    auto task = service->RateAsync(source.Token());
    EXPECT_TRUE(task.IsCanceled());
    // A token cancelled beforehand leaves the one review unspent, whereas cancelling while the
    // store is being asked uses it up.
    EXPECT_FALSE(Store->HasKey(std::string(SingleCallRateAppService::IsRateAppCalledKey)));
    EXPECT_TRUE(Raisers.empty());
    EXPECT_EQ(Manager->RequestCount(), 0);
}

TEST_F(RateAppTest, TheStoreServiceUsedDirectlyAsksEveryTimeAndAnnouncesEveryTime) {
    Listen(*Android);
    auto single = SingleCall();
    auto once = single->RateAsync({});
    RunFrames(2);
    for (int i = 0; i < 2; ++i) {
        // Direct calls do not consult the flag the wrapper has just set. One review through the
        // wrapper and two direct ones give the three counted below.
        auto direct = Android->RateAsync({});
        RunFrames(2);
        EXPECT_TRUE(direct.IsCompletedSuccessfully());
    }
    EXPECT_EQ(Raisers.size(), 3u);
    EXPECT_EQ(Manager->RequestCount(), 3);
    EXPECT_EQ(Manager->LaunchCount(), 3);
}

TEST_F(RateAppTest, StubAnnouncesAndLogsWithoutAStoreAndHonoursACancelledToken) {
    StubRateAppService stub;
    Listen(stub);
    auto task = stub.RateAsync({});
    // The stub has no store to wait for, so its task is complete without running a frame.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(Raisers.size(), 1u);
    EXPECT_TRUE(Logs.Contains(LogLevel::Info, "[StubRateAppService] Rate launched"));

    CancellationTokenSource source;
    source.Cancel();
    auto cancelled = stub.RateAsync(source.Token());
    EXPECT_TRUE(cancelled.IsCanceled());
    // The count is still 1, so a cancelled token also stops the announcement.
    EXPECT_EQ(Raisers.size(), 1u);
}

TEST_F(RateAppTest, PresenterAsksForAReviewAtTheSecondMidFlightPointOnly) {
    Subject<Unit> points;
    auto stub = std::make_shared<StubRateAppService>();
    Listen(*stub);
    GameplayRateAppPresenter presenter(stub, points);
    // The presenter must be running before the first point arrives, since that point is the one it
    // counts and skips. Each check follows OnNext directly, so the request is made within that
    // call.
    presenter.RunAsync();
    points.OnNext();
    EXPECT_TRUE(Raisers.empty()) << "the first flight is skipped";
    points.OnNext();
    EXPECT_EQ(Raisers.size(), 1u);
    points.OnNext();
    EXPECT_EQ(Raisers.size(), 1u) << "one review per run";
}

TEST_F(RateAppTest, DisposingThePresenterBeforeTheSecondFlightStopsItSilently) {
    Subject<Unit> points;
    auto stub = std::make_shared<StubRateAppService>();
    Listen(*stub);
    {
        // The inner scope destroys the presenter after one flight. The next point would have been
        // its second and would have asked for a review, had the presenter still been listening.
        GameplayRateAppPresenter presenter(stub, points);
        presenter.RunAsync();
        points.OnNext();
    }
    points.OnNext();
    points.OnNext();
    EXPECT_TRUE(Raisers.empty());
    EXPECT_EQ(Logs.Count(LogLevel::Error), 0) << "a disposal is not an error";
}
