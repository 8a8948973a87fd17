/*
 * Builds a line of text from a runner by following running tasks down from the root, each named by
 * Label. A root that is not running is reported by state instead.
 */
#include "world/ai/AiTaskPath.hpp"

#include "world/ai/AiActionTaskBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Ai {

std::string AiTaskPath::Label(const Platform::BtTask& task) {
    std::string label = task.TypeTag();
    // The cast gives null for tasks not derived from AiActionTaskBase; those, and tasks without an
    // id, show the bare type tag.
    if (const auto* action = dynamic_cast<const AiActionTaskBase*>(&task); action && action->Id()) {
        label += " (" + action->Id()->Name() + ")";
    }
    return label;
}

std::string AiTaskPath::Describe(const Platform::BehaviourTreeRunner& runner) {
    const Platform::BtTask* task = runner.Root();
    if (!task) return "no tree";
    if (!task->IsRunning()) {
        if (runner.IsCompleted()) return "completed (" + std::string(EnumName(runner.LastStatus())) + ")";
        return "idle";
    }
    std::string path;
    while (task) {
        if (!path.empty()) path += " > ";
        path += Label(*task);
        const Platform::BtTask* next = nullptr;
        // Takes the first running child only, so siblings running alongside it are left out.
        for (const auto& child : task->Children()) {
            if (child && child->IsRunning()) {
                next = child.get();
                break;
            }
        }
        task = next;
    }
    return path;
}

} // namespace Brackwell::Dockmere::Gameplay::Ai
