#include "shell/startup/ProjectInstaller.hpp"

#include <optional>
#include <string>
#include <vector>

#include "foundation/ads/IAdsStateTracker.hpp"
#include "foundation/ads/IRewardedVideoService.hpp"
#include "foundation/ads/RewardedVideoCanceledTracker.hpp"
#include "foundation/ads/RewardedVideoHasRevealedTracker.hpp"
#include "foundation/ads/RewardedVideoLoadFailedTracker.hpp"
#include "foundation/ads/RewardedVideoNotReadyTracker.hpp"
#include "foundation/ads/RewardedVideoRevealFailedTracker.hpp"
#include "foundation/ads/RewardedVideoStartSucceededTracker.hpp"
#include "foundation/ads/RewardedVideoWatchedTracker.hpp"
#include "foundation/ads/RewardedVideosWatchCountService.hpp"
#include "foundation/analytics/AppFocusStateTracker.hpp"
#include "foundation/analytics/CommonPayloadAnalyticsServiceDecorator.hpp"
#include "foundation/analytics/CommonPayloadProvidersStorage.hpp"
#include "foundation/analytics/DictionaryPool.hpp"
#include "foundation/analytics/GameStartTracker.hpp"
#include "foundation/analytics/HealthCheckTracker.hpp"
#include "foundation/analytics/IAppStateTracker.hpp"
#include "foundation/analytics/MainCommonPayloadProvider.hpp"
#include "foundation/app/AppGlobalServicesStartup.hpp"
#include "foundation/app/AppGlobalTimerService.hpp"
#include "foundation/app/AppInstallDateTimeService.hpp"
#include "foundation/app/AppSessionService.hpp"
#include "foundation/app/AppStateProviderBehaviour.hpp"
#include "foundation/app/IGameClock.hpp"
#include "foundation/app/IWallClock.hpp"
#include "foundation/prefs/EnginePrefsService.hpp"
#include "foundation/timescale/EngineTimeScaleService.hpp"
#include "foundation/timescale/TimeScaleGamePauseService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/di/Container.hpp"
#include "platform/io/Reachability.hpp"
#include "platform/prefs/IPrefsStore.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "platform/services/IAdNetwork.hpp"
#include "platform/services/IAnalyticsSdk.hpp"
#include "shell/ads/AdNetworkInitializeService.hpp"
#include "shell/ads/AdNetworkRewardedVideoService.hpp"
#include "shell/ads/AdsBuildSettings.hpp"
#include "shell/ads/AdsStartup.hpp"
#include "shell/ads/ShowingFullScreenAdsCountState.hpp"
#include "shell/analytics/AnalyticsSdkService.hpp"
#include "shell/analytics/AnalyticsStartup.hpp"
#include "shell/analytics/RateAppTracker.hpp"
#include "shell/analytics/SoftCurrencyCommonPayloadProvider.hpp"
#include "shell/cheats/RateAppCheat.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/review/AndroidRateAppService.hpp"
#include "shell/review/IRateAppService.hpp"
#include "shell/review/SingleCallRateAppService.hpp"
#include "shell/settings/CachingConfigsService.hpp"
#include "shell/settings/IConfigsService.hpp"
#include "shell/settings/RemoteSettingsConfigsService.hpp"
#include "shell/settings/RemoteSettingsService.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;
namespace App = Brackwell::Utils::App;
namespace Prefs = Brackwell::Utils::Prefs;
namespace UAds = Brackwell::Utils::Ads;
namespace UAnalytics = Brackwell::Utils::Analytics;

DOCKMERE_RECORD(IInstaller, ProjectInstaller, "ProjectInstaller");

namespace {
// Preference keys of the app-global services.
constexpr const char* SecondsPassedGlobalKey = "SecondsPassedGlobal";
constexpr const char* AppInstallTimestampKey = "AppInstallTimestamp";
constexpr const char* SessionCountKey = "SessionCount";

template <class Tracker>
void BindRewardedVideoTracker(Container& container) {
    container.Bind<Tracker>()
        .template ToSelfAnd<UAds::IAdsStateTracker>()
        .FromFactory([](Resolver& r) {
            return std::make_shared<Tracker>(r.Resolve<UAds::IRewardedVideoService>(),
                                             r.Resolve<UAnalytics::IAnalyticsService>());
        })
        .AsSingle();
}
} // namespace

template <class V>
void ProjectInstaller::Fields(V& v) {
    v.Required("SoftCurrencyPersistenceId", _softCurrencyPersistenceId);
}

DOCKMERE_FIELDS(ProjectInstaller);

void ProjectInstaller::InstallBindings(Container& container) {
    container.Bind<MessageBroker>().ToSelf().AsSingle();
    container.Bind<Prefs::EnginePrefsService>()
        .To<Prefs::IPrefsService>()
        .FromFactory([](Resolver& r) { return std::make_shared<Prefs::EnginePrefsService>(r.Resolve<IPrefsStore>()); })
        .AsSingle();
    InstallSettings(container);
    InstallReview(container);
    InstallAdsAndTime(container);
    InstallAnalytics(container);
}

void ProjectInstaller::InstallSettings(Container& container) const {
    container.Bind<Settings::RemoteSettingsService>().ToSelf().AsSingle();
    container.Bind<Settings::IConfigsService>()
        .ToSelf()
        .FromFactory([](Resolver& r) -> std::shared_ptr<Settings::IConfigsService> {
            auto remote = std::make_shared<Settings::RemoteSettingsConfigsService>(
                r.Resolve<Settings::RemoteSettingsService>());
            return std::make_shared<Settings::CachingConfigsService>(std::move(remote));
        })
        .AsSingle();
}

void ProjectInstaller::InstallReview(Container& container) const {
    container.Bind<RateApp::AndroidRateAppService>().ToSelf().AsSingle();
    // The debug cheat asks the store every time it is pressed.
    container.Bind<RateApp::IRateAppService>()
        .ToSelf()
        .FromFactory([](Resolver& r) -> std::shared_ptr<RateApp::IRateAppService> {
            return r.Resolve<RateApp::AndroidRateAppService>();
        })
        .AsSingle()
        .WhenInjectedInto<Cheats::RateAppCheat>();
    // Asked for once per install: everyone but a debug cheat goes through the
    // single-call guard, so a second prompt never reaches the store.
    container.Bind<RateApp::IRateAppService>()
        .ToSelf()
        .FromFactory([](Resolver& r) -> std::shared_ptr<RateApp::IRateAppService> {
            return std::make_shared<RateApp::SingleCallRateAppService>(r.Resolve<RateApp::AndroidRateAppService>(),
                                                                       r.Resolve<Prefs::IPrefsService>());
        })
        .AsSingle();
}

void ProjectInstaller::InstallAdsAndTime(Container& container) const {
    container.Bind<Ads::AdNetworkInitializeService>()
        .ToSelf()
        .FromFactory([](Resolver&) {
            return std::make_shared<Ads::AdNetworkInitializeService>(std::string(Ads::AdsBuildSettings::SdkKey()));
        })
        .AsSingle();
    container.Bind<Utils::GamePause::TimeScaleGamePauseService>()
        .To<Utils::GamePause::IGamePauseService>()
        .FromFactory([](Resolver& r) {
            return std::make_shared<Utils::GamePause::TimeScaleGamePauseService>(
                r.Resolve<Zorvik::TimeScale::ITimeScaleService>());
        })
        .AsSingle();
    // The physics step is not scaled with the game.
    container.Bind<Zorvik::TimeScale::EngineTimeScaleService>()
        .To<Zorvik::TimeScale::ITimeScaleService>()
        .FromFactory([](Resolver&) { return std::make_shared<Zorvik::TimeScale::EngineTimeScaleService>(false); })
        .AsSingle();
    container.Bind<Ads::AdNetworkRewardedVideoService>()
        .ToSelfAnd<UAds::IRewardedVideoService>()
        .FromFactory([](Resolver& r) {
            return std::make_shared<Ads::AdNetworkRewardedVideoService>(
                std::string(Ads::AdsBuildSettings::RewardedVideoAdUnitId()),
                r.Resolve<Utils::GamePause::IGamePauseService>(), r.Resolve<Ads::AdNetworkInitializeService>(),
                r.Resolve<Ads::ShowingFullScreenAdsCountState>(), r.Resolve<IAdNetwork>());
        })
        .AsSingle();
    container.Bind<Ads::ShowingFullScreenAdsCountState>().ToSelf().AsSingle();
    container.Bind<Ads::AdsStartup>()
        .ToSelf()
        .FromFactory([](Resolver& r) {
            return std::make_shared<Ads::AdsStartup>(r.Resolve<Ads::AdNetworkRewardedVideoService>());
        })
        .AsSingle();
}

void ProjectInstaller::InstallAnalytics(Container& container) const {
    container.Bind<UAnalytics::IAnalyticsService>()
        .ToSelf()
        .FromFactory([](Resolver& r) -> std::shared_ptr<UAnalytics::IAnalyticsService> {
            auto sdkService = std::make_shared<Analytics::AnalyticsSdkService>(
                r.Resolve<IAnalyticsSdk>(), std::make_shared<UAnalytics::DictionaryPool>());
            return std::make_shared<UAnalytics::CommonPayloadAnalyticsServiceDecorator>(
                std::move(sdkService), r.Resolve<UAnalytics::CommonPayloadProvidersStorage>());
        })
        .AsSingle();
    container.Bind<Analytics::AnalyticsStartup>()
        .ToSelf()
        .FromFactory([](Resolver& r) {
            return std::make_shared<Analytics::AnalyticsStartup>(
                *r.Resolve<std::vector<std::shared_ptr<UAnalytics::IAppStateTracker>>>(),
                *r.Resolve<std::vector<std::shared_ptr<UAds::IAdsStateTracker>>>(),
                r.Resolve<UAds::RewardedVideosWatchCountService>(), r.Resolve<Analytics::RateAppTracker>());
        })
        .AsSingle();

    // One provider for the whole run, on an object that outlives every scene.
    container.Bind<App::AppStateProviderBehaviour>()
        .To<App::IAppPauseStateProvider, App::IAppFocusStateProvider, App::IAppQuitProvider,
            App::IGameLoopUpdateProvider>()
        .FromFactory([](Resolver& r) {
            GameObject& holder = r.Resolve<Engine>()->CreateKeptObject(AppStateProviderObjectName);
            auto& provider = holder.AddComponent<App::AppStateProviderBehaviour>();
            // A non-owning pointer: the kept object owns the component and
            // lives until the engine tears the kept bucket down after quit.
            return std::shared_ptr<App::AppStateProviderBehaviour>(std::shared_ptr<void>{}, &provider);
        })
        .AsSingle();
    container.Bind<Analytics::RateAppTracker>()
        .ToSelf()
        .FromFactory([](Resolver& r) {
            return std::make_shared<Analytics::RateAppTracker>(r.Resolve<UAnalytics::IAnalyticsService>(),
                                                               r.Resolve<RateApp::IRateAppService>());
        })
        .AsSingle();

    InstallAppGlobalServices(container);
    InstallTrackers(container);
}

void ProjectInstaller::InstallAppGlobalServices(Container& container) const {
    container.Bind<App::AppGlobalTimerService>()
        .ToSelf()
        .FromFactory([](Resolver& r) {
            return std::make_shared<App::AppGlobalTimerService>(
                r.Resolve<Prefs::IPrefsService>(), SecondsPassedGlobalKey, r.Resolve<App::IAppPauseStateProvider>(),
                r.Resolve<App::IAppFocusStateProvider>(), r.Resolve<App::IGameClock>());
        })
        .AsSingle();
    container.Bind<App::AppInstallDateTimeService>()
        .ToSelf()
        .FromFactory([](Resolver& r) {
            return std::make_shared<App::AppInstallDateTimeService>(r.Resolve<Prefs::IPrefsService>(),
                                                                    AppInstallTimestampKey, r.Resolve<App::IWallClock>());
        })
        .AsSingle();
    container.Bind<App::AppSessionService>()
        .ToSelf()
        .FromFactory([](Resolver& r) {
            return std::make_shared<App::AppSessionService>(
                r.Resolve<Prefs::IPrefsService>(), SessionCountKey, r.Resolve<App::IAppPauseStateProvider>(),
                SessionBumpAppPauseMinutes, r.Resolve<App::IWallClock>(), r.Resolve<App::IGameClock>());
        })
        .AsSingle();
    container.Bind<App::AppGlobalServicesStartup>()
        .ToSelf()
        .FromFactory([](Resolver& r) {
            return std::make_shared<App::AppGlobalServicesStartup>(r.Resolve<App::AppInstallDateTimeService>(),
                                                                   r.Resolve<App::AppGlobalTimerService>(),
                                                                   r.Resolve<App::AppSessionService>());
        })
        .AsSingle();
}

void ProjectInstaller::InstallTrackers(Container& container) const {
    // Run by the gameplay start-up, not with the app-state trackers.
    container.Bind<UAnalytics::GameStartTracker>()
        .ToSelf()
        .FromFactory([](Resolver& r) {
            return std::make_shared<UAnalytics::GameStartTracker>(r.Resolve<UAnalytics::IAnalyticsService>());
        })
        .AsSingle();
    container.Bind<UAnalytics::AppFocusStateTracker>()
        .ToSelfAnd<UAnalytics::IAppStateTracker>()
        .FromFactory([](Resolver& r) {
            return std::make_shared<UAnalytics::AppFocusStateTracker>(r.Resolve<App::IAppFocusStateProvider>(),
                                                                      r.Resolve<UAnalytics::IAnalyticsService>());
        })
        .AsSingle();
    container.Bind<UAnalytics::HealthCheckTracker>()
        .ToSelfAnd<UAnalytics::IAppStateTracker>()
        .FromFactory([](Resolver& r) {
            return std::make_shared<UAnalytics::HealthCheckTracker>(r.Resolve<App::AppGlobalTimerService>(),
                                                                    r.Resolve<UAnalytics::IAnalyticsService>(),
                                                                    r.Resolve<App::IGameLoopUpdateProvider>());
        })
        .AsSingle();
    container.Bind<std::vector<std::shared_ptr<UAnalytics::IAppStateTracker>>>()
        .ToSelf()
        .FromFactory([](Resolver& r) {
            return std::make_shared<std::vector<std::shared_ptr<UAnalytics::IAppStateTracker>>>(
                r.ResolveAll<UAnalytics::IAppStateTracker>());
        })
        .AsSingle();

    container.Bind<UAds::RewardedVideosWatchCountService>()
        .ToSelfAnd<UAnalytics::IRewardedVideosWatchCountProvider>()
        .FromFactory([](Resolver& r) {
            return std::make_shared<UAds::RewardedVideosWatchCountService>(
                r.Resolve<Prefs::IPrefsService>(), RewardedVideosWatchCountKey, r.Resolve<UAds::IRewardedVideoService>());
        })
        .AsSingle();
    container.Bind<UAnalytics::CommonPayloadProvidersStorage>()
        .ToSelf()
        .FromFactory([softCurrency = _softCurrencyPersistenceId](Resolver& r) {
            auto storage = std::make_shared<UAnalytics::CommonPayloadProvidersStorage>();
            storage->AddPayloadProvider(std::make_shared<UAnalytics::MainCommonPayloadProvider>(
                r.Resolve<App::AppInstallDateTimeService>(), r.Resolve<App::AppSessionService>(),
                r.Resolve<App::AppGlobalTimerService>(), r.Resolve<UAnalytics::IRewardedVideosWatchCountProvider>(),
                r.Resolve<App::IWallClock>(), r.Resolve<Reachability>()));
            // The wallet is read at each report: before its Init (and
            // without a soft currency) the payload leaves the amount out.
            std::weak_ptr<Products::ICommonProductStorage> wallet = r.TryResolve<Products::ICommonProductStorage>();
            storage->AddPayloadProvider(std::make_shared<Analytics::SoftCurrencyCommonPayloadProvider>(
                [wallet, softCurrency]() -> std::optional<int> {
                    auto products = wallet.lock();
                    if (!products || !softCurrency) return std::nullopt;
                    std::shared_ptr<Persistence::ProductPersistentComponent> amount;
                    if (!products->TryGet(*softCurrency, amount) || !amount) return std::nullopt;
                    return amount->Value();
                }));
            return storage;
        })
        .AsSingle();

    BindRewardedVideoTracker<UAds::RewardedVideoStartSucceededTracker>(container);
    BindRewardedVideoTracker<UAds::RewardedVideoNotReadyTracker>(container);
    BindRewardedVideoTracker<UAds::RewardedVideoRevealFailedTracker>(container);
    BindRewardedVideoTracker<UAds::RewardedVideoHasRevealedTracker>(container);
    BindRewardedVideoTracker<UAds::RewardedVideoWatchedTracker>(container);
    BindRewardedVideoTracker<UAds::RewardedVideoCanceledTracker>(container);
    BindRewardedVideoTracker<UAds::RewardedVideoLoadFailedTracker>(container);
    container.Bind<std::vector<std::shared_ptr<UAds::IAdsStateTracker>>>()
        .ToSelf()
        .FromFactory([](Resolver& r) {
            return std::make_shared<std::vector<std::shared_ptr<UAds::IAdsStateTracker>>>(
                r.ResolveAll<UAds::IAdsStateTracker>());
        })
        .AsSingle();
}

} // namespace Brackwell::Dockmere::Startup
