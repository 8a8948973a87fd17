// A permission that takes every product without limit (stations' own piles).
#pragma once

#include <limits>

#include "platform/core/ComponentBase.hpp"
#include "world/characters/ProductReceivePermissionBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class UnlimitedProductReceivePermission
    : public Platform::ComponentBase<UnlimitedProductReceivePermission, ProductReceivePermissionBase> {
public:
    bool CanReceiveProduct(const std::shared_ptr<const Products::ProductPersistenceId>&) const override { return true; }
    int GetStackCapacity() const override { return std::numeric_limits<int>::max(); }
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
