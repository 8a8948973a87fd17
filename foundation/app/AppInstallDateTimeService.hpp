// The install moment (UTC): read from the preferences, or taken from the wall
// clock on the first run and stored there as Unix seconds. Known once per run.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/app/IWallClock.hpp"
#include "foundation/prefs/IPrefsService.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::App {

class AppInstallDateTimeService {
public:
    DOCKMERE_INJECT(AppInstallDateTimeService, std::shared_ptr<Prefs::IPrefsService>, std::string, std::shared_ptr<IWallClock>)
    AppInstallDateTimeService(std::shared_ptr<Prefs::IPrefsService> prefsService, std::string appInstallTimestampPrefsKey,
                              std::shared_ptr<IWallClock> wallClock);

    void Run();
    UtcDateTime GetAppInstallUtcDateTime();

private:
    void Initialize();

    std::shared_ptr<Prefs::IPrefsService> _prefsService;
    std::string _appInstallTimestampPrefsKey;
    std::shared_ptr<IWallClock> _wallClock;
    std::optional<UtcDateTime> _installDateTimeOffsetUtc;
};

} // namespace Brackwell::Utils::App
