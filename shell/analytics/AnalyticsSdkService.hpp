// The end of the analytics pipeline: hands each event to the analytics SDK.
// The caller reuses its dictionaries (the common payload goes back to the pool
// as soon as this returns), so the parameters are copied, nested dictionaries
// included, into a pooled dictionary before the SDK sees them.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/analytics/DictionaryPool.hpp"
#include "foundation/analytics/IAnalyticsService.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "platform/services/IAnalyticsSdk.hpp"

namespace Brackwell::Dockmere::Analytics {

class AnalyticsSdkService : public Utils::Analytics::IAnalyticsService {
public:
    DOCKMERE_INJECT(AnalyticsSdkService, std::shared_ptr<Platform::IAnalyticsSdk>, std::shared_ptr<Utils::Analytics::DictionaryPool>)
    AnalyticsSdkService(std::shared_ptr<Platform::IAnalyticsSdk> sdk, std::shared_ptr<Utils::Analytics::DictionaryPool> pool);

    void ReportEvent(std::string_view key, const Utils::Analytics::AnalyticsMessage* message) override;
    void SendEventsBuffer() override;

private:
    std::shared_ptr<Platform::IAnalyticsSdk> _sdk;
    std::shared_ptr<Utils::Analytics::DictionaryPool> _pool;
};

} // namespace Brackwell::Dockmere::Analytics
