/*
 * Starts three services in turn: the first settles the install moment, the other two subscribe to
 * pause events.
 */
#include "foundation/app/AppGlobalServicesStartup.hpp"

namespace Brackwell::Utils::App {

AppGlobalServicesStartup::AppGlobalServicesStartup(std::shared_ptr<AppInstallDateTimeService> appInstallDateTimeService,
                                                   std::shared_ptr<AppGlobalTimerService> appGlobalTimerService,
                                                   std::shared_ptr<AppSessionService> appSessionService)
    : _appInstallDateTimeService(std::move(appInstallDateTimeService)),
      _appGlobalTimerService(std::move(appGlobalTimerService)),
      _appSessionService(std::move(appSessionService)) {}

void AppGlobalServicesStartup::Run() {
    // Nothing is caught here, so an exception from one Run leaves the services after it unstarted.
    _appInstallDateTimeService->Run();
    _appGlobalTimerService->Run();
    _appSessionService->Run();
}

} // namespace Brackwell::Utils::App
