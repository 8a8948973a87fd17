#include "world/assistants/CarryAssistantProductReceivePermission.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/settings/NumberUpgradeConfig.hpp"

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
    return stack->Count() < GetStackCapacity();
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
