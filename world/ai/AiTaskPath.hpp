// Describes where a behaviour tree is now: the chain of running tasks from
// the root down to the running action, e.g.
//     "BtRepeat > BtSequence > BtUntilSuccess > BecomeFirstInTargetQueueTask (QueueWait)".
// Game tasks show their slot id's name in brackets. The debug panel shows it.
#pragma once

#include <string>

#include "platform/bt/BehaviourTreeRunner.hpp"
#include "platform/bt/BtTask.hpp"

namespace Brackwell::Dockmere::Gameplay::Ai {

class AiTaskPath {
public:
    // "no tree", "idle", "completed (Success)" or the running chain.
    static std::string Describe(const Platform::BehaviourTreeRunner& runner);
    // One task's name as the chain shows it.
    static std::string Label(const Platform::BtTask& task);
};

} // namespace Brackwell::Dockmere::Gameplay::Ai
