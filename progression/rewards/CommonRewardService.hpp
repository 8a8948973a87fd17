// The game's common reward: over the level's departure areas.
#pragma once

#include "level/departures/DepartureArea.hpp"
#include "progression/rewards/BasicCommonRewardService.hpp"

namespace Brackwell::Dockmere::Rewards {

using CommonRewardService = BasicCommonRewardService<Level::Departures::DepartureArea>;

} // namespace Brackwell::Dockmere::Rewards
