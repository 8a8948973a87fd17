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
#include "shell/products/CommonProductStorageExtension.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/review/AndroidRateAppService.hpp"
#include "shell/review/IRateAppService.hpp"
#include "shell/review/SingleCallRateAppService.hpp"
#include "shell/settings/CachingConfigsService.hpp"
#include "shell/settings/IConfigsService.hpp"
#include "shell/settings/DataFolderRemoteSettingsService.hpp"
#include "shell/settings/RemoteSettingsConfigsService.hpp"
#include "shell/settings/RemoteSettingsService.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;
namespace App = Brackwell::Utils::App;
namespace Prefs = Brackwell::Utils::Prefs;
namespace UAds = Brackwell::Utils::Ads;
namespace UAnalytics = Brackwell::Utils::Analytics;

DOCKMERE_REGISTER(Record<IInstaller>, ProjectInstaller, "ProjectInstaller");

namespace {
// Preference keys of the app-global services.
constexpr const char* SecondsPassedGlobalKey = "SecondsPassedGlobal";
constexpr const char* AppInstallTimestampKey = "AppInstallTimestamp";
constexpr const char* SessionCountKey = "SessionCount";

template <class Tracker>
void BindRewardedVideoTracker(Container& container) {
    container.Bind<Tracker>().template ToSelfAnd<UAds::IAdsStateTracker>().AsSingle();
}
} // namespace

template <class V>
void ProjectInstaller::Fields(V& v) {
    v.Required("SoftCurrencyPersistenceId", _softCurrencyPersistenceId);
}

DOCKMERE_FIELDS(ProjectInstaller);

void ProjectInstaller::InstallBindings(Container& container) {
    container.Bind<MessageBroker>().ToSelf().AsSingle();
    container.Bind<Prefs::EnginePrefsService>().To<Prefs::IPrefsService>().AsSingle();
    InstallSettings(container);
    InstallReview(container);
    InstallAdsAndTime(container);
    InstallAnalytics(container);
}

void ProjectInstaller::InstallSettings(Container& container) const {
    // The source answers the keys of the data folder's optional settings file.
    container.Bind<Settings::DataFolderRemoteSettingsService>().To<Settings::RemoteSettingsService>().AsSingle();
    // Configs are cached over the remote settings.
    container.Bind<Settings::RemoteSettingsConfigsService>()
        .To<Settings::IConfigsService>()
        .AsSingle()
        .WhenInjectedInto<Settings::CachingConfigsService>();
    container.Bind<Settings::CachingConfigsService>().To<Settings::IConfigsService>().AsSingle();
}

void ProjectInstaller::InstallReview(Container& container) const {
    container.Bind<RateApp::AndroidRateAppService>().ToSelf().AsSingle();
    // The debug cheat asks the store every time it is pressed.
    container.Bind<RateApp::AndroidRateAppService>()
        .To<RateApp::IRateAppService>()
        .FromResolve()
        .WhenInjectedInto<Cheats::RateAppCheat>();
    // Asked for once per install: everyone but a debug cheat goes through the
    // single-call guard, so a second prompt never reaches the store.
    container.Bind<RateApp::AndroidRateAppService>()
        .To<RateApp::IRateAppService>()
        .FromResolve()
        .WhenInjectedInto<RateApp::SingleCallRateAppService>();
    container.Bind<RateApp::SingleCallRateAppService>().To<RateApp::IRateAppService>().AsSingle();
}

void ProjectInstaller::InstallAdsAndTime(Container& container) const {
    container.Bind<Ads::AdNetworkInitializeService>()
        .ToSelf()
        .AsSingle()
        .WithArguments(std::string(Ads::AdsBuildSettings::SdkKey()));
    container.Bind<Utils::GamePause::TimeScaleGamePauseService>().To<Utils::GamePause::IGamePauseService>().AsSingle();
    // The physics step is not scaled with the game.
    // Disposed with the project, while the engine's clock it resets is still
    // there, so a service kept alive past its session never touches it.
    container.Bind<Zorvik::TimeScale::EngineTimeScaleService>()
        .To<Zorvik::TimeScale::ITimeScaleService, Platform::IDisposable>()
        .AsSingle()
        .WithArguments(false);
    container.Bind<Ads::AdNetworkRewardedVideoService>()
        .ToSelfAnd<UAds::IRewardedVideoService>()
        .AsSingle()
        .WithArguments(std::string(Ads::AdsBuildSettings::RewardedVideoAdUnitId()));
    container.Bind<Ads::ShowingFullScreenAdsCountState>().ToSelf().AsSingle();
    container.Bind<Ads::AdsStartup>().ToSelf().AsSingle();
}

void ProjectInstaller::InstallAnalytics(Container& container) const {
    // The SDK service, with its own dictionary pool, under the common payload.
    container.Bind<UAnalytics::DictionaryPool>().ToSelf().AsSingle().WhenInjectedInto<Analytics::AnalyticsSdkService>();
    container.Bind<Analytics::AnalyticsSdkService>()
        .To<UAnalytics::IAnalyticsService>()
        .AsSingle()
        .WhenInjectedInto<UAnalytics::CommonPayloadAnalyticsServiceDecorator>();
    container.Bind<UAnalytics::CommonPayloadAnalyticsServiceDecorator>().To<UAnalytics::IAnalyticsService>().AsSingle();
    container.Bind<Analytics::AnalyticsStartup>().ToSelf().AsSingle();

    // One provider for the whole run, on an object that outlives every scene.
    // A factory: the provider is a component the engine's kept object owns.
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
    container.Bind<Analytics::RateAppTracker>().ToSelf().AsSingle();

    InstallAppGlobalServices(container);
    InstallTrackers(container);
}

void ProjectInstaller::InstallAppGlobalServices(Container& container) const {
    container.Bind<App::AppGlobalTimerService>().ToSelf().AsSingle().WithArguments(SecondsPassedGlobalKey);
    container.Bind<App::AppInstallDateTimeService>().ToSelf().AsSingle().WithArguments(AppInstallTimestampKey);
    container.Bind<App::AppSessionService>().ToSelf().AsSingle().WithArguments(SessionCountKey, SessionBumpAppPauseMinutes);
    container.Bind<App::AppGlobalServicesStartup>().ToSelf().AsSingle();
}

void ProjectInstaller::InstallTrackers(Container& container) const {
    // Run by the gameplay start-up, not with the app-state trackers.
    container.Bind<UAnalytics::GameStartTracker>().ToSelf().AsSingle();
    container.Bind<UAnalytics::AppFocusStateTracker>().ToSelfAnd<UAnalytics::IAppStateTracker>().AsSingle();
    container.Bind<UAnalytics::HealthCheckTracker>().ToSelfAnd<UAnalytics::IAppStateTracker>().AsSingle();

    container.Bind<UAds::RewardedVideosWatchCountService>()
        .ToSelfAnd<UAnalytics::IRewardedVideosWatchCountProvider>()
        .AsSingle()
        .WithArguments(RewardedVideosWatchCountKey);
    // A factory: the soft-currency provider reads the wallet through a
    // function made here, which no constructor recipe expresses.
    container.Bind<UAnalytics::CommonPayloadProvidersStorage>()
        .ToSelf()
        .FromFactory([softCurrency = _softCurrencyPersistenceId](Resolver& r) {
            auto storage = std::make_shared<UAnalytics::CommonPayloadProvidersStorage>();
            storage->AddPayloadProvider(r.Instantiate<UAnalytics::MainCommonPayloadProvider>());
            // The wallet is read at each report: before its Init (and
            // without a soft currency) the payload leaves the amount out.
            std::weak_ptr<Products::ICommonProductStorage> wallet = r.TryResolve<Products::ICommonProductStorage>();
            storage->AddPayloadProvider(std::make_shared<Analytics::SoftCurrencyCommonPayloadProvider>(
                [wallet, softCurrency]() -> std::optional<int> {
                    auto products = wallet.lock();
                    if (!products || !softCurrency) return std::nullopt;
                    return Products::CommonProductStorageExtension::TryGetAmount(*products, *softCurrency);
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
}

} // namespace Brackwell::Dockmere::Startup
