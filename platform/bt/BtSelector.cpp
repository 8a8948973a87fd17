/*
 * Walks the children from the stored index, so a Running child is resumed without ticking the
 * failed ones before it again.
 */
#include "platform/bt/BtSelector.hpp"

#include "platform/scene_io/FieldReader.hpp"

#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Platform {

DOCKMERE_REGISTER(Record<BtTask>, BtSelector, "Selector");

TaskStatus BtSelector::OnUpdate() {
    while (_current < _children.size()) {
        const TaskStatus status = _children[_current]->Tick();
        if (status != TaskStatus::Failure) return status;
        ++_current;
    }
    // An empty list also ends here.
    return TaskStatus::Failure;
}

} // namespace Brackwell::Platform
