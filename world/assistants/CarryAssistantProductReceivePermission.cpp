#include "world/assistants/CarryAssistantProductReceivePermission.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/settings/NumberUpgradeConfig.hpp"
#include "world/assistants/CarryAssistantOrders.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

DOCKMERE_REGISTER(Component, CarryAssistantProductReceivePermission, "CarryAssistantProductReceivePermission");

template <class V>
void CarryAssistantProductReceivePermission::Fields(V& v) {
    v.Required("Blackboard", _blackboard).Required("ProductsStack", _productsStack);
}

DOCKMERE_FIELDS(CarryAssistantProductReceivePermission);

bool CarryAssistantProductReceivePermission::CanReceiveProduct(const ProductIdPtr& productId) const {
    const CarryAssistantBlackboard* blackboard = _blackboard.Get();
    const ItemsStacking::ProductsStack* stack = _productsStack.Get();
    if (!blackboard || !stack || !blackboard->Order) return false;
    if (!SameProduct(blackboard->Order->Id, productId)) return false;
    if (stack->Count() >= GetStackCapacity()) return false;
    // A sender hands goods to whoever stands in its zone, also to an assistant
    // walking off after its pickup: never more than the flight still lacks
    // beyond what fellow assistants carry, so nothing fetched is thrown away.
    return stack->CountOf(productId) < CarryAssistantOrders::LackingForOrder(*blackboard);
}

int CarryAssistantProductReceivePermission::GetStackCapacity() const {
    const CarryAssistantBlackboard* blackboard = _blackboard.Get();
    const IAssistantWorkplace* area = blackboard ? blackboard->DepartureAreaTarget.Get() : nullptr;
    if (!area) return 0;
    // Truncated as the upgrade tables' integer values are.
    return Configs::NumberUpgradeConfig(
               area->GetAssistantUpgradeValue(Configs::DepartureAreaUpgradeKind::AssistantStackCapacity), 0)
        .ValueAsInteger();
}

} // namespace Brackwell::Dockmere::Gameplay::Assistants
