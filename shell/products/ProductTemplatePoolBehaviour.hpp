// The scene's pools of product items (the things carried on stacks and
// shelves), one pool per product id (content field "Bindings": the product's
// {"id": ...} and the item's template).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "shell/pools/KeyedTemplatePoolBehaviour.hpp"
#include "shell/settings/ProductPersistenceId.hpp"

namespace Brackwell::Dockmere::Products {

using ProductPersistenceIdRef = std::shared_ptr<const ProductPersistenceId>;

class ProductTemplatePoolBehaviour
    : public Platform::ComponentBase<ProductTemplatePoolBehaviour,
                                     Utils::Pools::KeyedTemplatePoolBehaviour<ProductPersistenceIdRef>> {};

} // namespace Brackwell::Dockmere::Products
