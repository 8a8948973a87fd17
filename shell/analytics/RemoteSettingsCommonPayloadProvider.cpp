/*
 * Copies three values from the remote settings service into each payload it is handed. It caches
 * nothing, so a payload carries what the service returns at that moment.
 */
#include "shell/analytics/RemoteSettingsCommonPayloadProvider.hpp"

#include <string>

#include "platform/core/Exceptions.hpp"
#include "shell/analytics/AnalyticsParameters.hpp"

namespace Brackwell::Dockmere::Analytics {

RemoteSettingsCommonPayloadProvider::RemoteSettingsCommonPayloadProvider(
    std::shared_ptr<Settings::RemoteSettingsService> remoteSettingsService)
    : _remoteSettingsService(std::move(remoteSettingsService)) {
    // Checked once here because AddPayload dereferences the service without a test; a null fails
    // at construction, not at the first payload.
    if (!_remoteSettingsService) throw Platform::ArgumentNull("remoteSettingsService");
}

void RemoteSettingsCommonPayloadProvider::AddPayload(Utils::Analytics::AnalyticsMessage& commonPayload) {
    // All three keys are added on each call, whatever the service returns.
    commonPayload.Add(std::string(AnalyticsParameters::AbTestingId), _remoteSettingsService->GetAbTestingId());
    commonPayload.Add(std::string(AnalyticsParameters::AbTestingVariantId),
                      _remoteSettingsService->GetAbTestingVariantId());
    commonPayload.Add(std::string(AnalyticsParameters::RemoteConfigVersion),
                      _remoteSettingsService->GetRemoteConfigVersion());
}

} // namespace Brackwell::Dockmere::Analytics
