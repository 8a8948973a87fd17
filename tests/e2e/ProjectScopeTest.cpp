// The project container built from the shipped content: every app-wide
// service the start-up and the gameplay scene rely on resolves, and the
// lists and decorators are put together the way the game needs them.
#include <filesystem>
#include <memory>
#include <typeinfo>

#include <gtest/gtest.h>

#include "foundation/ads/IAdsStateTracker.hpp"
#include "foundation/ads/IRewardedVideoService.hpp"
#include "foundation/ads/RewardedVideoCanceledTracker.hpp"
#include "foundation/ads/RewardedVideoHasRevealedTracker.hpp"
#include "foundation/ads/RewardedVideoLoadFailedTracker.hpp"
#include "foundation/ads/RewardedVideoNotReadyTracker.hpp"
#include "foundation/ads/RewardedVideoRevealFailedTracker.hpp"
#include "foundation/ads/RewardedVideoStartSucceededTracker.hpp"
#include "foundation/ads/RewardedVideoWatchedTracker.hpp"
#include "foundation/analytics/AppFocusStateTracker.hpp"
#include "foundation/analytics/CommonPayloadProvidersStorage.hpp"
#include "foundation/analytics/GameStartTracker.hpp"
#include "foundation/analytics/HealthCheckTracker.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "foundation/analytics/IAppStateTracker.hpp"
#include "foundation/analytics/MainCommonPayloadProvider.hpp"
#include "foundation/persistence/PersistenceStartup.hpp"
#include "foundation/timescale/IGamePauseService.hpp"
#include "foundation/timescale/ITimeScaleService.hpp"
#include "game/session/GameSession.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/DebugOptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/io/IoError.hpp"
#include "platform/services/AnalyticsDictionary.hpp"
#include "platform/services/IAnalyticsSdk.hpp"
#include "shell/cheats/RateAppCheat.hpp"
#include "platform/ui/IPointerDevice.hpp"
#include "shell/ads/AdNetworkRewardedVideoService.hpp"
#include "shell/ads/AdsStartup.hpp"
#include "shell/analytics/AnalyticsStartup.hpp"
#include "shell/analytics/RateAppTracker.hpp"
#include "shell/analytics/SoftCurrencyCommonPayloadProvider.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/review/AndroidRateAppService.hpp"
#include "shell/review/SingleCallRateAppService.hpp"
#include "shell/settings/CachingConfigsService.hpp"
#include "shell/settings/IConfigsService.hpp"
#include "shell/settings/RemoteSettingsService.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/support/GameDriver.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
namespace UAds = Brackwell::Utils::Ads;
namespace UAnalytics = Brackwell::Utils::Analytics;

// Two fixtures check how the project container is wired. The first boots a whole game through the
// driver for each test and then questions the container the running session owns: which services
// resolve, which concrete types stand behind the interfaces, in what order lists come back, and
// how one request travels through the review services. The second works without the driver, since
// its tests need sessions whose boot they control, several of them on one data folder. There the
// order of creating, booting and destroying sessions is itself what is tested.
class ProjectScopeTest : public ::testing::Test {
protected:
    Brackwell::Dockmere::Testing::GameDriver Driver;

    void SetUp() override { Driver.Boot(); }
    // The session owns the context, so the pointer and any container reference taken from it hold
    // only while the driver's session is alive.
    Startup::ProjectContext* Context() { return &Driver.Session().Context(); }
};

TEST_F(ProjectScopeTest, EveryAppWideServiceResolves) {
    Container& project = Context()->Project();
    // These are EXPECT rather than ASSERT checks, so one missing service does not hide the others
    // in the same run.
    EXPECT_NE(project.Resolve<Settings::RemoteSettingsService>(), nullptr);
    EXPECT_NE(project.Resolve<Brackwell::Utils::Persistence::PersistenceStartup>(), nullptr);
    EXPECT_NE(project.Resolve<Products::ICommonProductStorage>(), nullptr);
    EXPECT_NE(project.Resolve<Analytics::AnalyticsStartup>(), nullptr);
    EXPECT_NE(project.Resolve<Analytics::RateAppTracker>(), nullptr);
    EXPECT_NE(project.Resolve<Ads::AdsStartup>(), nullptr);
    EXPECT_NE(project.Resolve<UAnalytics::GameStartTracker>(), nullptr);
    EXPECT_NE(project.Resolve<Brackwell::Utils::GamePause::IGamePauseService>(), nullptr);
    EXPECT_NE(project.Resolve<IPointerDevice>(), nullptr);
    // Both sides are brought to the same interface pointer before comparing, so equal addresses
    // mean one shared object. Two separate instances, each resolving well, would still fail here.
    EXPECT_EQ(project.Resolve<UAds::IRewardedVideoService>().get(),
              static_cast<UAds::IRewardedVideoService*>(project.Resolve<Ads::AdNetworkRewardedVideoService>().get()))
        << "one rewarded-video service answers both the game and the ads start-up";
    EXPECT_NE(dynamic_cast<Settings::CachingConfigsService*>(project.Resolve<Settings::IConfigsService>().get()), nullptr)
        << "configs are cached over the remote settings";
    EXPECT_NE(dynamic_cast<RateApp::SingleCallRateAppService*>(project.Resolve<RateApp::IRateAppService>().get()),
              nullptr)
        << "the game asks for a review through the single-call guard";
}

TEST_F(ProjectScopeTest, TrackerListsAndPayloadProvidersComeInTheirOrder) {
    Container& project = Context()->Project();
    auto appTrackers = project.ResolveAll<UAnalytics::IAppStateTracker>();
    // The size is asserted because the lines below index the list; a shorter one would be read
    // past its end.
    ASSERT_EQ(appTrackers.size(), 2u) << "the game-start tracker is run by the gameplay start-up, not listed";
    EXPECT_NE(dynamic_cast<UAnalytics::AppFocusStateTracker*>(appTrackers[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<UAnalytics::HealthCheckTracker*>(appTrackers[1].get()), nullptr);

    auto adsTrackers = project.ResolveAll<UAds::IAdsStateTracker>();
    const std::vector<const std::type_info*> expected = {
        &typeid(UAds::RewardedVideoStartSucceededTracker), &typeid(UAds::RewardedVideoNotReadyTracker),
        &typeid(UAds::RewardedVideoRevealFailedTracker),   &typeid(UAds::RewardedVideoHasRevealedTracker),
        &typeid(UAds::RewardedVideoWatchedTracker),        &typeid(UAds::RewardedVideoCanceledTracker),
        &typeid(UAds::RewardedVideoLoadFailedTracker)};
    ASSERT_EQ(adsTrackers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // typeid on the dereferenced pointer gives the object's exact dynamic type, so a subclass
        // of the expected tracker fails too, where a dynamic_cast would let it pass. Position i
        // must match, not just membership.
        EXPECT_EQ(typeid(*adsTrackers[i]), *expected[i]) << "tracker " << i;
    }

    auto payload = project.Resolve<UAnalytics::CommonPayloadProvidersStorage>();
    ASSERT_EQ(payload->Count(), 2u);
    EXPECT_NE(dynamic_cast<UAnalytics::MainCommonPayloadProvider*>(payload->begin()->get()), nullptr);
    // Reading the second entry relies on the count of 2 asserted above.
    EXPECT_NE(dynamic_cast<Analytics::SoftCurrencyCommonPayloadProvider*>((payload->begin() + 1)->get()), nullptr);
}

TEST_F(ProjectScopeTest, TheGameAsksTheStoreOnceThroughItsGuardAndTheReviewCheatAsksItDirectly) {
    Container& project = Context()->Project();
    auto store = project.Resolve<RateApp::AndroidRateAppService>();
    int storeAsked = 0;
    // Subscribed on the concrete store service before any request, so the counter starts from zero
    // and sees requests from both the guard and the cheat. It counts only if they use this same
    // instance.
    Disposable counting = store->RateWillStart().Subscribe([&](RateApp::IRateAppService&) { ++storeAsked; });

    auto game = project.Resolve<RateApp::IRateAppService>();
    auto first = game->RateAsync({});
    // Asked again with no session step in between, while the first handle is still kept; the count
    // must stay at 1.
    auto second = game->RateAsync({});
    EXPECT_EQ(storeAsked, 1) << "the guard wraps the project's one store service";

    // A level scope with the cheat, as the gameplay scene binds it.
    auto level = project.CreateChild();
    level->Bind<Cheats::RateAppCheat>().ToSelf();
    // The child scope is built after its binding is added and before the cheat is resolved from
    // it.
    level->Build();
    auto cheat = level->Resolve<Cheats::RateAppCheat>();
    auto loop = cheat->RunAsync();
    // The cheat's loop is started before the press so that it is there to react. No step follows,
    // so the count is expected to go from 1 to 2 during the press itself.
    project.Resolve<DebugOptions>()->Press(Cheats::RateAppCheatOptions::CategoryName,
                                           Cheats::RateAppCheatOptions::RequestRateAppName);
    EXPECT_EQ(storeAsked, 2) << "the cheat reaches the store past the guard";
    // The requests run to their end, as they would in the game, so none is
    // left parked when the game closes.
    EXPECT_TRUE(Driver.WaitUntil([&] { return first.IsCompleted() && second.IsCompleted(); }, 10.0,
                                 "the review requests ending"));
    // The wait above watches only the two requests made through the guard; this extra time is for
    // the one the cheat started.
    Driver.Session().RunFor(2.0);
    // The cheat goes before the scope it came from. The subscription is ended while storeAsked,
    // which its callback holds by reference, still exists.
    cheat->Dispose();
    level->Dispose();
    counting.Dispose();
}

// Games on one data folder, each booted through its own session.
class ProjectFolderTest : public ::testing::Test {
protected:
    // The test's name is part of the folder's name, so the tests of this fixture do not share
    // data.
    std::filesystem::path DataDir = std::filesystem::temp_directory_path() /
                                    ("dockmere-scope-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());

    void SetUp() override { std::filesystem::remove_all(DataDir); }
    // Sessions are locals of the test body, so they are already destroyed when the folder is
    // removed.
    void TearDown() override { std::filesystem::remove_all(DataDir); }

    // The session is returned unbooted, so a test can prepare the folder or expect the boot to
    // throw.
    std::unique_ptr<Brackwell::Dockmere::Game::GameSession> NewSession() const {
        Brackwell::Dockmere::Game::GameSessionSettings settings;
        settings.Project.PersistentDataPath = DataDir;
        return std::make_unique<Brackwell::Dockmere::Game::GameSession>(settings);
    }
};

TEST_F(ProjectFolderTest, ASecondGameOnTheSameDataFolderIsRefusedUntilTheFirstEnds) {
    auto first = NewSession();
    first->Boot();
    auto second = NewSession();
    try {
        second->Boot();
        FAIL() << "two games on one data folder";
    } catch (const IoError& e) {
        // The message is checked as well as the type, since another file failure could also raise
        // an IoError.
        EXPECT_NE(std::string(e.what()).find("in use by another running game"), std::string::npos) << e.what();
    }
    // Destroying the first session is what must free the folder, so it comes before the next boot.
    // The refused session is replaced by a new one, not booted again.
    first.reset();
    second = NewSession();
    EXPECT_NO_THROW(second->Boot()) << "the folder is free again";
}

TEST_F(ProjectFolderTest, AnAnalyticsFileThatCannotBeOpenedCostsOnlyTheAnalytics) {
    std::filesystem::create_directories(DataDir / "analytics.jsonl"); // a folder where the file should go
    // Capturing starts before the session exists, so a warning logged during boot is caught as
    // well.
    LogCapture log;
    auto session = NewSession();
    session->Boot();
    std::shared_ptr<IAnalyticsSdk> sdk;
    // The assignment sits inside the macro so that sdk stays usable after it; a throw ends the
    // test before the pointer is used.
    ASSERT_NO_THROW(sdk = session->Context().Project().Resolve<IAnalyticsSdk>());
    EXPECT_NO_THROW(sdk->Report("game_start", AnalyticsDictionary{}));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "analytics.jsonl"));
}

} // namespace
