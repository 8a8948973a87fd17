// The analytics service every caller receives: it adds the nested
// "common_payload" (built by the providers, in their order) as the last key
// of every event and hands the event to the inner service. Both dictionaries
// come from the pool and go back, cleared, once the inner call returns; a
// failed report leaves them out of the pool.
#pragma once

#include <memory>

#include "foundation/analytics/CommonPayloadProvidersStorage.hpp"
#include "foundation/analytics/DictionaryPool.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Analytics {

class CommonPayloadAnalyticsServiceDecorator : public IAnalyticsService {
public:
    DOCKMERE_INJECT(CommonPayloadAnalyticsServiceDecorator, std::shared_ptr<IAnalyticsService>,
                    std::shared_ptr<CommonPayloadProvidersStorage>)
    CommonPayloadAnalyticsServiceDecorator(std::shared_ptr<IAnalyticsService> analyticsService,
                                           std::shared_ptr<CommonPayloadProvidersStorage> commonPayloadProvidersStorage,
                                           std::shared_ptr<DictionaryPool> pool = std::make_shared<DictionaryPool>());

    void ReportEvent(std::string_view key, const AnalyticsMessage* message) override;
    void SendEventsBuffer() override;

private:
    std::shared_ptr<IAnalyticsService> _analyticsService;
    std::shared_ptr<CommonPayloadProvidersStorage> _commonPayloadProvidersStorage;
    std::shared_ptr<DictionaryPool> _pool;
};

} // namespace Brackwell::Utils::Analytics
