/*
 * Advances a stored index past each child that succeeds, so a child still Running is resumed
 * directly on the next tick.
 */
#include "platform/bt/BtSequence.hpp"

#include "platform/scene_io/FieldReader.hpp"

#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Record<BtTask>, BtSequence, "Sequence");

TaskStatus BtSequence::OnUpdate() {
    while (_current < _children.size()) {
        const TaskStatus status = _children[_current]->Tick();
        if (status != TaskStatus::Success) return status;
        ++_current;
    }
    // An empty list also counts as Success.
    return TaskStatus::Success;
}

} // namespace Brackwell::Platform
