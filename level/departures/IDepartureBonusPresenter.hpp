// What a departure cycle asks of an area's bonus after each flight's reward:
// Init once when the area is built, then one claim per flight, which may
// offer the player more for a video (or, switched off, nothing).
#pragma once

#include "foundation/analytics/AnalyticsMessage.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class IDepartureBonusPresenter {
public:
    virtual ~IDepartureBonusPresenter() = default;
    virtual void Init() = 0;
    // notMultipliedRewardAmount items worth rewardMultiplier each.
    virtual Platform::Task<> ClaimBonusIfPossibleAsync(int notMultipliedRewardAmount, int rewardMultiplier,
                                                       Utils::Analytics::AnalyticsMessage analyticsMessage) = 0;
};

} // namespace Brackwell::Dockmere::Level::Departures
