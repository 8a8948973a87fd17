/*
 * Completes in a single update: it sets the mark and reports Success at once, with no waiting or
 * failing path.
 */
#include "world/customers/SetTasksCompletedTask.hpp"

#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Record<Platform::BtTask>, SetTasksCompletedTask, "SetTasksCompletedTask");

Platform::TaskStatus SetTasksCompletedTask::OnUpdate() {
    Blackboard().SetTasksCompleted();
    return Platform::TaskStatus::Success;
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
