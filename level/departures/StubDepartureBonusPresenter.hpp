// The departure bonus while it is switched off: no crate is offered and a
// claim completes at once.
#pragma once

#include "level/departures/IDepartureBonusPresenter.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class StubDepartureBonusPresenter : public IDepartureBonusPresenter {
public:
    void Init() override {}
    Platform::Task<> ClaimBonusIfPossibleAsync(int notMultipliedRewardAmount, int rewardMultiplier,
                                               Utils::Analytics::AnalyticsMessage analyticsMessage) override;
};

} // namespace Brackwell::Dockmere::Level::Departures
