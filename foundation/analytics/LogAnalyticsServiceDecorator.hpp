// An analytics service that logs each call, tagged with its type, and passes
// it on: "<key> -> <readable message>" and "SendEventsBuffer".
#pragma once

#include <memory>
#include <string>

#include "foundation/analytics/IAnalyticsService.hpp"

namespace Brackwell::Utils::Analytics {

class LogAnalyticsServiceDecorator : public IAnalyticsService {
public:
    explicit LogAnalyticsServiceDecorator(std::shared_ptr<IAnalyticsService> analyticsService);

    void ReportEvent(std::string_view key, const AnalyticsMessage* message) override;
    void SendEventsBuffer() override;

    // "{key : value, ...}", nested dictionaries alike; texts as they are,
    // bools as True/False; empty for no message.
    static std::string ToReadable(const AnalyticsMessage* message);

private:
    std::shared_ptr<IAnalyticsService> _analyticsService;
};

} // namespace Brackwell::Utils::Analytics
