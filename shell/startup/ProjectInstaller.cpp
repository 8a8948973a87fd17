#include "shell/startup/ProjectInstaller.hpp"

#include <string>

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
#include "platform/prefs/IPrefsStore.hpp"
#include "platform/rx/MessageBroker.hpp"

namespace Brackwell::Dockmere::Startup {

using namespace Brackwell::Platform;
namespace App = Brackwell::Utils::App;
namespace Prefs = Brackwell::Utils::Prefs;

DOCKMERE_RECORD(IInstaller, ProjectInstaller, "ProjectInstaller");

namespace {
// Preference keys of the app-global services.
constexpr const char* SecondsPassedGlobalKey = "SecondsPassedGlobal";
constexpr const char* AppInstallTimestampKey = "AppInstallTimestamp";
constexpr const char* SessionCountKey = "SessionCount";
} // namespace

void ProjectInstaller::ReadFields(FieldReader& reader) {}

void ProjectInstaller::InstallBindings(Container& container) {
    container.Bind<MessageBroker>().ToSelf().AsSingle();

    container.Bind<Prefs::EnginePrefsService>()
        .To<Prefs::IPrefsService>()
        .FromFactory([](Resolver& r) { return std::make_shared<Prefs::EnginePrefsService>(r.Resolve<IPrefsStore>()); })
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

} // namespace Brackwell::Dockmere::Startup
