/*
 * Registers the product-keyed stack under "ProductsStack", so scene content can name it.
 */
#include "world/stacking/ProductsStack.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::ItemsStacking {

DOCKMERE_REGISTER(Component, ProductsStack, "ProductsStack");

} // namespace Brackwell::Dockmere::ItemsStacking
