#include "foundation/app/AppInstallDateTimeService.hpp"

#include <cstdint>

#include "foundation/extensions/TypeTaggedLogger.hpp"

namespace Brackwell::Utils::App {

AppInstallDateTimeService::AppInstallDateTimeService(std::shared_ptr<Prefs::IPrefsService> prefsService,
                                                     std::string appInstallTimestampPrefsKey,
                                                     std::shared_ptr<IWallClock> wallClock)
    : _prefsService(std::move(prefsService)),
      _appInstallTimestampPrefsKey(std::move(appInstallTimestampPrefsKey)),
      _wallClock(std::move(wallClock)) {}

void AppInstallDateTimeService::Run() {
    if (!_installDateTimeOffsetUtc) Initialize();
}

UtcDateTime AppInstallDateTimeService::GetAppInstallUtcDateTime() {
    if (!_installDateTimeOffsetUtc) Initialize();
    return *_installDateTimeOffsetUtc;
}

void AppInstallDateTimeService::Initialize() {
    if (_prefsService->HasKey(_appInstallTimestampPrefsKey)) {
        // GetLong hands back its default for text that is no number; asking with
        // two defaults tells a damaged value from a stored one.
        const std::int64_t first = _prefsService->GetLong(_appInstallTimestampPrefsKey, 0);
        const std::int64_t second = _prefsService->GetLong(_appInstallTimestampPrefsKey, 1);
        if (first == second) {
            _installDateTimeOffsetUtc = FromUnixSeconds(first);
            return;
        }
        // Reading it as 0 would date the install to 1970 for good; today is
        // the nearest honest answer.
        Logging::TypeTaggedLogger<AppInstallDateTimeService>::SelfLogWarning(
            "Stored \"" + _appInstallTimestampPrefsKey + "\" is not a number; storing the current time as the install moment");
    }
    const UtcDateTime now = _wallClock->UtcNow();
    _prefsService->SetLong(_appInstallTimestampPrefsKey, ToUnixSeconds(now));
    _installDateTimeOffsetUtc = now;
}

} // namespace Brackwell::Utils::App
