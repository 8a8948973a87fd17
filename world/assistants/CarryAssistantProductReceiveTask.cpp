#include "world/assistants/CarryAssistantProductReceiveTask.hpp"

#include "platform/scene_io/RecordRegistry.hpp"
#include "world/assistants/CarryAssistantOrders.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

DOCKMERE_REGISTER(Record<Platform::BtTask>, CarryAssistantProductReceiveTask, "CarryAssistantProductReceiveTask");

void CarryAssistantProductReceiveTask::OnAfterStart() {}

Platform::TaskStatus CarryAssistantProductReceiveTask::OnUpdate() {
    CarryAssistantBlackboard& blackboard = Blackboard();
    const IAssistantWorkplace* area = blackboard.DepartureAreaTarget.Get();
    if (!blackboard.Order || !area) return Platform::TaskStatus::Success;
    // Looked up at every tick: the area's level may drop the product from
    // the flight while the assistant waits.
    const std::optional<AssistantCondition> condition = area->FindCondition(blackboard.Order->Id);
    if (!condition) return Platform::TaskStatus::Success;
    Characters::CharacterBase& character = Character();
    if (!character.CanReceiveProduct(blackboard.Order->Id)) return Platform::TaskStatus::Success;
    const int held = character.ProductsStack().Count();
    if (held >= blackboard.Order->Amount) return Platform::TaskStatus::Success;
    // The sender here ran dry while another has the product: deliver what is
    // held, or, empty-handed, fail the round so the next one picks the
    // fuller sender.
    if (CarryAssistantOrders::SupplyOnlyElsewhere(blackboard))
        return held > 0 ? Platform::TaskStatus::Success : Platform::TaskStatus::Failure;
    // What fellow assistants already carry is on its way to the plane: taking
    // it again would only send the surplus to recycling, and goods thrown
    // away there can leave a later flight short for good.
    return held < CarryAssistantOrders::LackingForOrder(blackboard) ? Platform::TaskStatus::Running
                                                                    : Platform::TaskStatus::Success;
}

void CarryAssistantProductReceiveTask::OnBeforeEnd() { Blackboard().FreeTarget(); }

} // namespace Brackwell::Dockmere::Gameplay::Assistants
