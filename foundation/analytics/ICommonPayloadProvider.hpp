// A contributor to the "common_payload" that every analytics event carries.
#pragma once

#include "foundation/analytics/AnalyticsMessage.hpp"

namespace Brackwell::Utils::Analytics {

class ICommonPayloadProvider {
public:
    virtual ~ICommonPayloadProvider() = default;
    // Adds this provider's keys; a key already present fails with DuplicateKey.
    virtual void AddPayload(AnalyticsMessage& commonPayload) = 0;
};

} // namespace Brackwell::Utils::Analytics
