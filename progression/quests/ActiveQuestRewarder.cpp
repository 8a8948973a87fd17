#include "progression/quests/ActiveQuestRewarder.hpp"

#include <vector>

#include "progression/quests/Quest.hpp"

namespace Brackwell::Dockmere::Quests {

using ::Brackwell::Quests::Quest;
using ::Brackwell::Quests::QuestState;

// The quests in play are picked before any is rewarded: a reward starts the
// next quest, which this passenger must not finish too.
void ActiveQuestRewarder::RewardActiveQuest(std::string_view description) {
    std::vector<Platform::Handle<Quest>> picked;
    for (const auto& source : _sources.Objects) {
        Platform::GameObject* object = source.Get();
        if (!object) continue;
        for (Quest* quest : object->GetComponentsInChildren<Quest>()) {
            const auto* data = quest->Data();
            if (!data || data->Description() != description) continue;
            const QuestState state = quest->State();
            if (state == QuestState::Running || state == QuestState::Completed) picked.emplace_back(quest);
        }
    }
    for (const auto& handle : picked) {
        if (Quest* quest = handle.Get()) quest->TrySetState(QuestState::Rewarded, true);
    }
}

} // namespace Brackwell::Dockmere::Quests
