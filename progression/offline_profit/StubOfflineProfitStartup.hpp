// Offline profit switched off: nothing is stored and nothing is offered.
#pragma once

#include "progression/offline_profit/IOfflineProfitStartup.hpp"

namespace Brackwell::Dockmere::OfflineProfit {

class StubOfflineProfitStartup : public IOfflineProfitStartup {
public:
    void Run() override {}
};

} // namespace Brackwell::Dockmere::OfflineProfit
