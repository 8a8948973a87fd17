/*
 * Sends each event with a borrowed dictionary: ReportEvent pops one, fills it with copies, reports
 * it, and PoolReturn pushes it back on leaving. The dictionary may be reused after that, so the
 * SDK must not rely on it once Report has returned.
 */
#include "shell/analytics/AnalyticsSdkService.hpp"

#include <variant>

namespace Brackwell::Dockmere::Analytics {

using Utils::Analytics::AnalyticsMessage;
using Utils::Analytics::AnalyticsValue;

AnalyticsSdkService::AnalyticsSdkService(std::shared_ptr<Platform::IAnalyticsSdk> sdk,
                                         std::shared_ptr<Utils::Analytics::DictionaryPool> pool)
    : _sdk(std::move(sdk)), _pool(std::move(pool)) {}

namespace {
AnalyticsValue Copy(const AnalyticsValue& value) {
    // A nested dictionary is held by shared pointer, so copying the value alone would still share
    // its contents with the caller. The pointer must not be null.
    if (const auto* nested = std::get_if<std::shared_ptr<AnalyticsMessage>>(&value)) {
        return std::make_shared<AnalyticsMessage>((*nested)->Clone());
    }
    return value;
}

// Gives the dictionary back to the pool however the SDK call ends.
class PoolReturn {
public:
    PoolReturn(Utils::Analytics::DictionaryPool& pool, std::shared_ptr<AnalyticsMessage> dictionary)
        : _pool(pool), _dictionary(std::move(dictionary)) {}
    ~PoolReturn() { _pool.Push(std::move(_dictionary)); }
    // A copy would push the same dictionary to the pool twice.
    PoolReturn(const PoolReturn&) = delete;
    PoolReturn& operator=(const PoolReturn&) = delete;

private:
    Utils::Analytics::DictionaryPool& _pool;
    std::shared_ptr<AnalyticsMessage> _dictionary;
};
} // namespace

void AnalyticsSdkService::ReportEvent(std::string_view key, const AnalyticsMessage* message) {
    auto parameters = _pool->Pop();
    PoolReturn giveBack(*_pool, parameters);
    // Without a message the event is still sent, with no parameters added.
    if (message) {
        for (const auto& [name, value] : *message) parameters->Add(name, Copy(value));
    }
    _sdk->Report(key, *parameters);
}

void AnalyticsSdkService::SendEventsBuffer() { _sdk->Flush(); }

} // namespace Brackwell::Dockmere::Analytics
