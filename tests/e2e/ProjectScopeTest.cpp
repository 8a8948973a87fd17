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
#include "platform/core/Engine.hpp"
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
#include "support/GameDriver.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
namespace UAds = Brackwell::Utils::Ads;
namespace UAnalytics = Brackwell::Utils::Analytics;

class ProjectScopeTest : public ::testing::Test {
protected:
    Brackwell::Dockmere::Testing::GameDriver Driver;

    void SetUp() override { Driver.Boot(); }
    Startup::ProjectContext* Context() { return &Driver.Session().Context(); }
};

TEST_F(ProjectScopeTest, EveryAppWideServiceResolves) {
    Container& project = Context()->Project();
    EXPECT_NE(project.Resolve<Settings::RemoteSettingsService>(), nullptr);
    EXPECT_NE(project.Resolve<Brackwell::Utils::Persistence::PersistenceStartup>(), nullptr);
    EXPECT_NE(project.Resolve<Products::ICommonProductStorage>(), nullptr);
    EXPECT_NE(project.Resolve<Analytics::AnalyticsStartup>(), nullptr);
    EXPECT_NE(project.Resolve<Analytics::RateAppTracker>(), nullptr);
    EXPECT_NE(project.Resolve<Ads::AdsStartup>(), nullptr);
    EXPECT_NE(project.Resolve<UAnalytics::GameStartTracker>(), nullptr);
    EXPECT_NE(project.Resolve<Brackwell::Utils::GamePause::IGamePauseService>(), nullptr);
    EXPECT_NE(project.Resolve<IPointerDevice>(), nullptr);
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
    auto appTrackers = *project.Resolve<std::vector<std::shared_ptr<UAnalytics::IAppStateTracker>>>();
    ASSERT_EQ(appTrackers.size(), 2u) << "the game-start tracker is run by the gameplay start-up, not listed";
    EXPECT_NE(dynamic_cast<UAnalytics::AppFocusStateTracker*>(appTrackers[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<UAnalytics::HealthCheckTracker*>(appTrackers[1].get()), nullptr);

    auto adsTrackers = *project.Resolve<std::vector<std::shared_ptr<UAds::IAdsStateTracker>>>();
    const std::vector<const std::type_info*> expected = {
        &typeid(UAds::RewardedVideoStartSucceededTracker), &typeid(UAds::RewardedVideoNotReadyTracker),
        &typeid(UAds::RewardedVideoRevealFailedTracker),   &typeid(UAds::RewardedVideoHasRevealedTracker),
        &typeid(UAds::RewardedVideoWatchedTracker),        &typeid(UAds::RewardedVideoCanceledTracker),
        &typeid(UAds::RewardedVideoLoadFailedTracker)};
    ASSERT_EQ(adsTrackers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(typeid(*adsTrackers[i]), *expected[i]) << "tracker " << i;
    }

    auto payload = project.Resolve<UAnalytics::CommonPayloadProvidersStorage>();
    ASSERT_EQ(payload->Count(), 2u);
    EXPECT_NE(dynamic_cast<UAnalytics::MainCommonPayloadProvider*>(payload->begin()->get()), nullptr);
    EXPECT_NE(dynamic_cast<Analytics::SoftCurrencyCommonPayloadProvider*>((payload->begin() + 1)->get()), nullptr);
}

} // namespace
