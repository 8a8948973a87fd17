// What a carry assistant may take: only the product it was ordered to fetch,
// up to its area's current AssistantStackCapacity (read at every call) and
// no more than its flight still lacks beyond what fellow assistants carry.
// Content: "Blackboard", "ProductsStack" ({"ref": ...}, required).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"
#include "world/characters/ProductReceivePermissionBase.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class CarryAssistantProductReceivePermission
    : public Platform::ComponentBase<CarryAssistantProductReceivePermission, Characters::ProductReceivePermissionBase> {
public:
    bool CanReceiveProduct(const ProductIdPtr& productId) const override;
    // 0 while the assistant works for no area yet.
    int GetStackCapacity() const override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<CarryAssistantBlackboard> _blackboard;
    Platform::Handle<ItemsStacking::ProductsStack> _productsStack;
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants
