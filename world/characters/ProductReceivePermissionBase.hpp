// Which goods a character may take and how many it may carry: stations ask
// it before handing a product over, and stack badges read the capacity.
#pragma once

#include <memory>

#include "platform/core/Component.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class ProductReceivePermissionBase : public Platform::Component {
public:
    virtual bool CanReceiveProduct(const std::shared_ptr<const Products::ProductPersistenceId>& productId) const = 0;
    virtual int GetStackCapacity() const = 0;

protected:
    ProductReceivePermissionBase() = default;
    ProductReceivePermissionBase(const ProductReceivePermissionBase& other) = default;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
