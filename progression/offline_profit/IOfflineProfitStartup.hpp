// Starts offline profit: the real start-up when the feature is switched on,
// one that does nothing when it is off.
#pragma once

namespace Brackwell::Dockmere::OfflineProfit {

class IOfflineProfitStartup {
public:
    virtual ~IOfflineProfitStartup() = default;
    virtual void Run() = 0;
};

} // namespace Brackwell::Dockmere::OfflineProfit
