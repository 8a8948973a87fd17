// The message game code publishes on the message broker to report quest
// progress: this much of this target was done. Quests whose target equals
// Target (by value) count Amount.
#pragma once

#include <memory>

#include "level/quests/QuestTargetData.hpp"

namespace Brackwell::Quests {

struct QuestTargetCompleted {
    std::shared_ptr<const QuestTargetData> Target;
    int Amount = 0;
};

} // namespace Brackwell::Quests
