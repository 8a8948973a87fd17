/*
 * Passes the child's Success on and reports its Failure as Running, which keeps the decorator
 * alive for another try; a missing child fails it.
 */
#include "platform/bt/BtUntilSuccess.hpp"

#include "platform/scene_io/FieldReader.hpp"

#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Record<BtTask>, BtUntilSuccess, "UntilSuccess");

TaskStatus BtUntilSuccess::OnUpdate() {
    if (!_child) return TaskStatus::Failure;
    return _child->Tick() == TaskStatus::Success ? TaskStatus::Success : TaskStatus::Running;
}

} // namespace Brackwell::Platform
