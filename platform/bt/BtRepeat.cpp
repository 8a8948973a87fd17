/*
 * Ticks the child once per update and discards its status; only a missing child makes the update
 * fail.
 */
#include "platform/bt/BtRepeat.hpp"

#include "platform/scene_io/FieldReader.hpp"

#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Record<BtTask>, BtRepeat, "Repeat");

TaskStatus BtRepeat::OnUpdate() {
    if (!_child) return TaskStatus::Failure;
    _child->Tick();
    return TaskStatus::Running;
}

} // namespace Brackwell::Platform
