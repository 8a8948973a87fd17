// How the harbour reaches the quest chain without depending on it: rewards
// the quest that is active now when its description is the one given. The
// quests bind their implementation; until then EmptyActiveQuestRewarder
// stands in and does nothing.
#pragma once

#include <string_view>

namespace Brackwell::Dockmere::Gameplay::Env {

class IActiveQuestRewarder {
public:
    virtual ~IActiveQuestRewarder() = default;
    // Sets the first active quest to Rewarded (forced) when its description
    // equals `description`; otherwise nothing.
    virtual void RewardActiveQuest(std::string_view description) = 0;
};

class EmptyActiveQuestRewarder : public IActiveQuestRewarder {
public:
    void RewardActiveQuest(std::string_view) override {}
};

} // namespace Brackwell::Dockmere::Gameplay::Env
