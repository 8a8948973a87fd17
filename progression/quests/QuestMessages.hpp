// The quest framework's messages on the message broker (besides the progress
// report QuestTargetCompleted, which game code publishes). Pointers are for
// the moment of delivery: receivers compare them by identity and keep none.
#pragma once

#include "progression/quests/IQuest.hpp"
#include "progression/quests/IQuestContainer.hpp"

namespace Brackwell::Quests {

class QuestContainerManager;

// A quest counted a matching target by Amount.
struct QuestTargetCounted {
    IQuest* Quest = nullptr;
    int Amount = 0;
};

// A quest's state changed (after every successful TrySetState).
struct QuestStateChanged {
    IQuest* Quest = nullptr;
};

struct QuestContainerStarted {
    IQuestContainer* Container = nullptr;
    int ContainerIndex = 0;
};

struct QuestContainerCompleted {
    IQuestContainer* Container = nullptr;
    int ContainerIndex = 0;
};

// The container's last quest was rewarded (or none was left at its start).
struct QuestContainerRewarded {
    IQuestContainer* Container = nullptr;
    int ContainerIndex = 0;
};

struct QuestContainerManagerStarted {
    QuestContainerManager* Manager = nullptr;
};

struct QuestContainerFailed {
    IQuestContainer* Container = nullptr;
};

} // namespace Brackwell::Quests
