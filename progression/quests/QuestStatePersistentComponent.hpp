// The saved progress of one quest source: which container of the chain runs
// ("QuestContainerIndex"), which quest in it ("QuestIndex"), that quest's
// state ("State", a QuestState number) and what it has counted ("Amount").
#pragma once

#include "foundation/persistence/PersistentComponent.hpp"
#include "progression/quests/QuestState.hpp"

namespace Brackwell::Quests {

class QuestStatePersistentComponent : public ::Brackwell::Utils::Persistence::PersistentComponent {
public:
    int QuestContainerIndex = 0;
    int QuestIndex = 0;
    int State = static_cast<int>(QuestState::Running);
    int Amount = 0;

    QuestState GetState() const { return static_cast<QuestState>(State); }
    // The first quest of the same container, running from nothing.
    void Reset() {
        QuestIndex = 0;
        Amount = 0;
        State = static_cast<int>(QuestState::Running);
    }
};

} // namespace Brackwell::Quests
