/*
 * Wraps each event before it is sent. The providers fill one pooled dictionary, the caller's
 * entries are copied into a second, and the first is nested in the second, so the caller's message
 * is never changed.
 */
#include "foundation/analytics/CommonPayloadAnalyticsServiceDecorator.hpp"

#include "foundation/analytics/CommonAnalytics.hpp"

namespace Brackwell::Utils::Analytics {

CommonPayloadAnalyticsServiceDecorator::CommonPayloadAnalyticsServiceDecorator(
    std::shared_ptr<IAnalyticsService> analyticsService,
    std::shared_ptr<CommonPayloadProvidersStorage> commonPayloadProvidersStorage, std::shared_ptr<DictionaryPool> pool)
    : _analyticsService(std::move(analyticsService)),
      _commonPayloadProvidersStorage(std::move(commonPayloadProvidersStorage)),
      _pool(std::move(pool)) {
    // The header gives the pool a default, so this fires only when a caller passes null outright.
    if (!_pool) throw Platform::ArgumentNull("pool");
}

void CommonPayloadAnalyticsServiceDecorator::ReportEvent(std::string_view key, const AnalyticsMessage* message) {
    auto payload = _pool->Pop();
    for (const auto& provider : *_commonPayloadProvidersStorage) provider->AddPayload(*payload);
    auto outgoing = _pool->Pop();
    // A null message is allowed; the event then carries the common payload alone.
    if (message) {
        for (const auto& [name, value] : *message) outgoing->Add(name, value);
    }
    outgoing->Add(std::string(CommonAnalytics::Messages::CommonPayload), payload);
    _analyticsService->ReportEvent(key, outgoing.get());
    // The inner service must be done with both dictionaries by now, since they will be filled
    // again for later events.
    _pool->Push(std::move(payload));
    _pool->Push(std::move(outgoing));
}

void CommonPayloadAnalyticsServiceDecorator::SendEventsBuffer() { _analyticsService->SendEventsBuffer(); }

} // namespace Brackwell::Utils::Analytics
