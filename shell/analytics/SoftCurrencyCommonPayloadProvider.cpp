/*
 * Asks the given function for the amount each time a payload is filled, so the figure is as
 * current as that function's answer.
 */
#include "shell/analytics/SoftCurrencyCommonPayloadProvider.hpp"

#include <string>

#include "foundation/analytics/CommonAnalytics.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Dockmere::Analytics {

SoftCurrencyCommonPayloadProvider::SoftCurrencyCommonPayloadProvider(SoftCurrencyAmount tryGetSoftCurrency)
    : _tryGetSoftCurrency(std::move(tryGetSoftCurrency)) {
    // An empty std::function would otherwise throw std::bad_function_call at the first payload.
    if (!_tryGetSoftCurrency) throw Platform::ArgumentNull("tryGetSoftCurrency");
}

void SoftCurrencyCommonPayloadProvider::AddPayload(Utils::Analytics::AnalyticsMessage& commonPayload) {
    const std::optional<int> amount = _tryGetSoftCurrency();
    // Leaves the key out altogether, so a missing currency stays distinct from an amount of 0.
    if (!amount) return;
    commonPayload.Add(std::string(Utils::Analytics::CommonAnalytics::Messages::SoftCurrencyAmount),
                      static_cast<std::int32_t>(*amount));
}

} // namespace Brackwell::Dockmere::Analytics
