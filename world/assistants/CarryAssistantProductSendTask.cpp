/*
 * The delivery end of a carrier's round. OnUpdate keeps the assistant waiting while the flight
 * still needs the ordered product and the stack holds anything; the loading itself happens
 * elsewhere and shows here as changed counts. Once the need is met, the surplus goes to recycling,
 * and OnBeforeEnd clears the order that OnUpdate relies on.
 */
#include "world/assistants/CarryAssistantProductSendTask.hpp"

#include "platform/scene_io/RecordRegistry.hpp"
#include "world/stacking/ItemPopResult.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

DOCKMERE_REGISTER(Record<Platform::BtTask>, CarryAssistantProductSendTask, "CarryAssistantProductSendTask");

void CarryAssistantProductSendTask::OnAfterStart() {}

Platform::TaskStatus CarryAssistantProductSendTask::OnUpdate() {
    CarryAssistantBlackboard& blackboard = Blackboard();
    ItemsStacking::ProductsStack& stack = Character().ProductsStack();
    if (stack.Count() == 0) return Platform::TaskStatus::Success;
    if (!blackboard.Order) return Platform::TaskStatus::Success;
    const IAssistantWorkplace* area = blackboard.DepartureAreaTarget.Get();
    // Looked up at every tick: a product dropped from the flight is simply
    // no longer needed.
    const std::optional<AssistantCondition> condition = area ? area->FindCondition(blackboard.Order->Id) : std::nullopt;
    // Loaded 7 of 10 keeps waiting; 10 of 10, a dropped product or a lost area falls through to
    // the surplus.
    if (condition && condition->CurrentValue < condition->TargetValue) return Platform::TaskStatus::Running;
    const ProductIdPtr product = blackboard.Order->Id;
    ItemsStacking::ItemPopResult popped;
    // Pops one unit per pass, and only of the ordered product; other goods stay on the stack.
    while (stack.TryPop(product, popped)) {
        if (blackboard.Level) blackboard.Level->RecycleIfPossible(product, 1);
    }
    return Platform::TaskStatus::Success;
}

void CarryAssistantProductSendTask::OnBeforeEnd() {
    CarryAssistantBlackboard& blackboard = Blackboard();
    // From here on fellows no longer see this product as being fetched by this assistant.
    blackboard.Order.reset();
    blackboard.FreeTarget();
}

} // namespace Brackwell::Dockmere::Gameplay::Assistants
