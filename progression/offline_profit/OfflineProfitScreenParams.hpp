// The offline-profit popup's reward effect: the money burst and toast pools
// and the burst's particle range.
#pragma once

#include "progression/rewards/RewardEffectParams.hpp"

namespace Brackwell::Dockmere::OfflineProfit {

using OfflineProfitScreenParams = Rewards::RewardEffectParams;

} // namespace Brackwell::Dockmere::OfflineProfit
