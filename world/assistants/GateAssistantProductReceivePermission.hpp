// The gate officer carries nothing: it is offered no product by any station.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "world/characters/ProductReceivePermissionBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

class GateAssistantProductReceivePermission
    : public Platform::ComponentBase<GateAssistantProductReceivePermission, Characters::ProductReceivePermissionBase> {
public:
    bool CanReceiveProduct(const std::shared_ptr<const Products::ProductPersistenceId>&) const override { return false; }
    int GetStackCapacity() const override { return 0; }
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants
