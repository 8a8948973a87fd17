// Adds the remote settings' A/B-test ids and config version to the common
// payload: "AbTestingId" and "AbTestingVariantId" (empty while none is
// cached) and "RemoteConfigVersion" ("-1" while no settings are cached).
#pragma once

#include <memory>

#include "foundation/analytics/ICommonPayloadProvider.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/settings/RemoteSettingsService.hpp"

namespace Brackwell::Dockmere::Analytics {

class RemoteSettingsCommonPayloadProvider : public Utils::Analytics::ICommonPayloadProvider {
public:
    DOCKMERE_INJECT(RemoteSettingsCommonPayloadProvider, std::shared_ptr<Settings::RemoteSettingsService>)
    // Throws ArgumentNull for a null service.
    explicit RemoteSettingsCommonPayloadProvider(std::shared_ptr<Settings::RemoteSettingsService> remoteSettingsService);

    void AddPayload(Utils::Analytics::AnalyticsMessage& commonPayload) override;

private:
    std::shared_ptr<Settings::RemoteSettingsService> _remoteSettingsService;
};

} // namespace Brackwell::Dockmere::Analytics
