/*
 * Names slots for messages such as the catalog's slot-taken error; Count and values outside the
 * enum come out as "?". A new slot needs its own case here, or it reads "?" too.
 */
#include "platform/core/FrameSystem.hpp"

namespace Brackwell::Platform {

const char* FrameSystemSlotName(FrameSystemSlot slot) {
    switch (slot) {
    case FrameSystemSlot::Physics: return "Physics";
    case FrameSystemSlot::Tasks: return "Tasks";
    case FrameSystemSlot::BehaviourTrees: return "BehaviourTrees";
    case FrameSystemSlot::Navigation: return "Navigation";
    case FrameSystemSlot::Tweens: return "Tweens";
    case FrameSystemSlot::Splines: return "Splines";
    case FrameSystemSlot::Render: return "Render";
    case FrameSystemSlot::Ui: return "Ui";
    case FrameSystemSlot::Audio: return "Audio";
    case FrameSystemSlot::Count: break;
    }
    return "?";
}

} // namespace Brackwell::Platform
