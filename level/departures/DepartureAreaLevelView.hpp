// The in-world sign of a departure area's level: the level as the player
// counts it and the flight reward of that level.
// Content: "LevelLabel", "RewardLabel" ({"ref": ...} to WorldLabels),
// "LevelLabelFormat" (placeholder 0: the level, from 1), "RewardLabelFormat"
// (placeholder 0: the reward; "ACR" gives the k/m form).
#pragma once

#include <string>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/render/WorldLabel.hpp"

namespace Brackwell::Dockmere::Level::Departures {

class DepartureAreaLevelView : public Platform::ComponentBase<DepartureAreaLevelView> {
public:
    void SetLevel(int shownLevel);
    void SetReward(int amount);
    std::string LevelText() const;
    std::string RewardText() const;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<Platform::WorldLabel> _levelLabel;
    std::string _levelLabelFormat = "Level {0}";
    Platform::Handle<Platform::WorldLabel> _rewardLabel;
    std::string _rewardLabelFormat = "{0:ACR}";
};

} // namespace Brackwell::Dockmere::Level::Departures
