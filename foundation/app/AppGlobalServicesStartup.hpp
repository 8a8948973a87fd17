// Starts the app-global services in the order the rest of the app relies on:
// install moment, then play time, then sessions.
#pragma once

#include <memory>

#include "foundation/app/AppGlobalTimerService.hpp"
#include "foundation/app/AppInstallDateTimeService.hpp"
#include "foundation/app/AppSessionService.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::App {

class AppGlobalServicesStartup {
public:
    DOCKMERE_INJECT(AppGlobalServicesStartup, std::shared_ptr<AppInstallDateTimeService>, std::shared_ptr<AppGlobalTimerService>,
                    std::shared_ptr<AppSessionService>)
    AppGlobalServicesStartup(std::shared_ptr<AppInstallDateTimeService> appInstallDateTimeService,
                             std::shared_ptr<AppGlobalTimerService> appGlobalTimerService,
                             std::shared_ptr<AppSessionService> appSessionService);

    void Run();

private:
    std::shared_ptr<AppInstallDateTimeService> _appInstallDateTimeService;
    std::shared_ptr<AppGlobalTimerService> _appGlobalTimerService;
    std::shared_ptr<AppSessionService> _appSessionService;
};

} // namespace Brackwell::Utils::App
