// The base of the game's quest targets: a restored quest starts from 1 when
// its target is already done and from 0 otherwise, whatever it had counted.
#pragma once

#include "level/quests/QuestTargetData.hpp"

namespace Brackwell::Dockmere::Quests {

class GameQuestTargetData : public ::Brackwell::Quests::QuestTargetData {
public:
    bool TryCalculateCompletedAmount(Platform::Resolver& container, int& amount) const override {
        amount = CheckInstantComplete(container) ? 1 : 0;
        return true;
    }
};

} // namespace Brackwell::Dockmere::Quests
