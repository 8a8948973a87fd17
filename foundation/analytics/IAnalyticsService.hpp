// The one way game code reports analytics: an event name with its parameters
// (null for none), and a request to send what is buffered now. A message is
// read during the call only.
#pragma once

#include <string_view>

#include "foundation/analytics/AnalyticsMessage.hpp"

namespace Brackwell::Utils::Analytics {

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void ReportEvent(std::string_view key, const AnalyticsMessage* message) = 0;
    virtual void SendEventsBuffer() = 0;
};

} // namespace Brackwell::Utils::Analytics
