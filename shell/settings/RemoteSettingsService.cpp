/*
 * Answers remote-setting queries without a provider: no key has a value, and the test ids and the
 * version are read from protected caches that a derived class can fill. While these are unset, the
 * ids are empty and the version is "-1".
 */
#include "shell/settings/RemoteSettingsService.hpp"

namespace Brackwell::Dockmere::Settings {

std::optional<std::string> RemoteSettingsService::GetRemoteConfigsValueAsString(std::string_view,
                                                                                 std::optional<std::string>) {
    return std::nullopt;
}

std::string RemoteSettingsService::GetAbTestingId() const { return _abTestId.value_or(std::string()); }

std::string RemoteSettingsService::GetAbTestingVariantId() const { return _abTestVariantId.value_or(std::string()); }

std::string RemoteSettingsService::GetRemoteConfigVersion() const {
    if (!_settingsCache) return "-1";
    auto it = _settingsCache->find(VersionKey);
    return it == _settingsCache->end() ? "-1" : it->second;
}

Platform::Task<> RemoteSettingsService::InitAsync(Platform::CancellationToken) { co_return; }

} // namespace Brackwell::Dockmere::Settings
