// The stack of products every pile in the harbour uses: keyed by product id.
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "world/stacking/ItemsStack.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

using ProductKey = std::shared_ptr<const Products::ProductPersistenceId>;

class ProductsStack : public Platform::ComponentBase<ProductsStack, ItemsStack<ProductKey>> {};

} // namespace Brackwell::Dockmere::ItemsStacking
