// The base of quest containers: the quests on its object and its active
// descendants (hierarchy order), collected when the object wakes. Kinds
// derive as ComponentBase<Kind, QuestContainer>.
#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Handle.hpp"
#include "progression/quests/IQuestContainer.hpp"
#include "progression/quests/QuestBase.hpp"

namespace Brackwell::Quests {

class QuestContainer : public Platform::Component, public IQuestContainer {
public:
    std::vector<IQuest*> GetAllQuests() const override;
    IQuest& GetQuestByTarget(const QuestTargetData& target) const override;
    const std::vector<Platform::Handle<QuestBase>>& Quests() const { return _quests; }

    // Which container of its chain this is (set by the factory before its start).
    int ContainerIndex() const { return _containerIndex; }
    void SetContainerIndex(int index) { _containerIndex = index; }

    void Awake() override;

protected:
    QuestContainer() = default;
    // A copy collects its own quests when it wakes.
    QuestContainer(const QuestContainer& other) : Component(other) {}
    // The position of quest in Quests(), or -1.
    int IndexOf(const IQuest* quest) const;
    QuestBase* QuestAt(int index) const;

private:
    std::vector<Platform::Handle<QuestBase>> _quests;
    int _containerIndex = 0;
};

} // namespace Brackwell::Quests
