/*
 * Keeps the quests found at wake-up as handles in fixed slots and looks them up by target, pointer
 * or index. A destroyed quest leaves its slot empty instead of shifting the later ones, so indices
 * stay stable until the next Awake.
 */
#include "progression/quests/QuestContainer.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"

namespace Brackwell::Quests {

void QuestContainer::Awake() {
    _quests.clear();
    for (QuestBase* quest : GetGameObject().GetComponentsInChildren<QuestBase>()) _quests.emplace_back(quest);
}

std::vector<IQuest*> QuestContainer::GetAllQuests() const {
    std::vector<IQuest*> out;
    // Skips dead quests, so positions here can differ from IndexOf: if the second of three is
    // gone, the third is at 1 here but keeps index 2.
    for (const auto& quest : _quests)
        if (QuestBase* q = quest.Get()) out.push_back(q);
    return out;
}

IQuest& QuestContainer::GetQuestByTarget(const QuestTargetData& target) const {
    for (const auto& quest : _quests) {
        QuestBase* q = quest.Get();
        if (q && q->Data() && q->Data()->Target() && q->Data()->Target()->Equals(&target)) return *q;
    }
    throw Platform::ArgumentOutOfRange("target", "", "Not found");
}

int QuestContainer::IndexOf(const IQuest* quest) const {
    // Without the null test, a null argument would match an emptied slot.
    for (std::size_t i = 0; i < _quests.size(); ++i)
        if (static_cast<const IQuest*>(_quests[i].Get()) == quest && quest) return static_cast<int>(i);
    return -1;
}

QuestBase* QuestContainer::QuestAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_quests.size())) return nullptr;
    return _quests[static_cast<std::size_t>(index)].Get();
}

} // namespace Brackwell::Quests
