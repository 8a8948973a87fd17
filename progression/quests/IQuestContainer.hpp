// A group of quests that run one after the other, as the manager and game
// code see it.
#pragma once

#include <memory>
#include <vector>

#include "level/quests/QuestTargetData.hpp"
#include "progression/quests/IQuest.hpp"

namespace Brackwell::Quests {

class IQuestContainer {
public:
    virtual ~IQuestContainer() = default;
    virtual const std::shared_ptr<const QuestSourcePersistenceId>& SourceId() const = 0;
    virtual std::vector<IQuest*> GetAllQuests() const = 0;
    // The first quest whose target equals target; throws ArgumentOutOfRange
    // ("target", ..., "Not found") when none has it.
    virtual IQuest& GetQuestByTarget(const QuestTargetData& target) const = 0;
};

} // namespace Brackwell::Quests
