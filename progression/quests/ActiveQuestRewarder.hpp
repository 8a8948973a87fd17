// What the equipment point reaches of the quests: a passenger let through
// rewards the quest with the given description ("Give Vest") that is in play
// now, in whichever quest source it runs. A quest already rewarded is left
// alone, so each later passenger changes nothing.
#pragma once

#include <string_view>

#include "platform/di/InjectRecipe.hpp"
#include "progression/quests/QuestSources.hpp"
#include "world/environment/IActiveQuestRewarder.hpp"

namespace Brackwell::Dockmere::Quests {

class ActiveQuestRewarder : public Gameplay::Env::IActiveQuestRewarder {
public:
    DOCKMERE_INJECT(ActiveQuestRewarder, ::Brackwell::Quests::QuestSources)
    explicit ActiveQuestRewarder(::Brackwell::Quests::QuestSources sources) : _sources(std::move(sources)) {}

    void RewardActiveQuest(std::string_view description) override;

private:
    ::Brackwell::Quests::QuestSources _sources;
};

} // namespace Brackwell::Dockmere::Quests
