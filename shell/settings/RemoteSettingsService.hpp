// The source of remote settings. The shipped game has no remote provider, so
// it answers no key and every setting takes its local default; a provider
// plugs in by overriding the getters (an absent or empty text is no answer).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Dockmere::Settings {

class RemoteSettingsService {
public:
    static constexpr std::string_view VersionKey = "ver";

    RemoteSettingsService() = default;
    virtual ~RemoteSettingsService() = default;

    // Absent for every key, whatever the default.
    virtual std::optional<std::string> GetRemoteConfigsValueAsString(std::string_view key,
                                                                     std::optional<std::string> defaultValue);
    // The cached A/B-test ids, empty while none is cached.
    virtual std::string GetAbTestingId() const;
    virtual std::string GetAbTestingVariantId() const;
    // The cached settings' "ver" entry, or "-1" without settings or entry.
    virtual std::string GetRemoteConfigVersion() const;

    // Completes at once; nothing fills the caches here.
    Platform::Task<> InitAsync(Platform::CancellationToken ct);

protected:
    std::optional<std::map<std::string, std::string, std::less<>>> _settingsCache;
    std::optional<std::string> _abTestId;
    std::optional<std::string> _abTestVariantId;
};

} // namespace Brackwell::Dockmere::Settings
