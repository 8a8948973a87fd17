// One quest as the containers, views and game code see it.
#pragma once

#include <memory>

#include "progression/quests/QuestData.hpp"
#include "shell/settings/QuestSourcePersistenceId.hpp"
#include "progression/quests/QuestState.hpp"

namespace Brackwell::Platform {
class GameObject;
}

namespace Brackwell::Quests {

class IQuest {
public:
    virtual ~IQuest() = default;
    // The scene object the quest sits on (its transform places camera targets).
    virtual Platform::GameObject& QuestObject() const = 0;
    virtual const QuestData* Data() const = 0;
    virtual QuestState State() const = 0;
    virtual int Amount() const = 0;
    virtual const std::shared_ptr<const QuestSourcePersistenceId>& SourceId() const = 0;
    virtual bool MoveCameraOnTap() const = 0;
    // The state machine: false (and nothing changed) when the move is refused.
    virtual bool TrySetState(QuestState state, bool force) = 0;
};

} // namespace Brackwell::Quests
