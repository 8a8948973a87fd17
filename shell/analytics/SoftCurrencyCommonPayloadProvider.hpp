// Adds the wallet's soft-currency amount to the common payload as
// "current_soft", once the wallet holds the currency (not yet, for instance,
// when "app_start" is reported). The amount is read through a function the
// project wiring gives, so this provider needs no wallet type of its own.
#pragma once

#include <functional>
#include <optional>

#include "foundation/analytics/ICommonPayloadProvider.hpp"

namespace Brackwell::Dockmere::Analytics {

class SoftCurrencyCommonPayloadProvider : public Utils::Analytics::ICommonPayloadProvider {
public:
    // The amount when the wallet has the soft currency, nothing otherwise.
    using SoftCurrencyAmount = std::function<std::optional<int>()>;

    // Throws ArgumentNull for an empty function.
    explicit SoftCurrencyCommonPayloadProvider(SoftCurrencyAmount tryGetSoftCurrency);

    void AddPayload(Utils::Analytics::AnalyticsMessage& commonPayload) override;

private:
    SoftCurrencyAmount _tryGetSoftCurrency;
};

} // namespace Brackwell::Dockmere::Analytics
