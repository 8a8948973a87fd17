/*
 * Registers the component by name for scene content; the pooling itself comes from the base class.
 */
#include "shell/products/ProductTemplatePoolBehaviour.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Products {

DOCKMERE_REGISTER(Component, ProductTemplatePoolBehaviour, "ProductTemplatePoolBehaviour");

} // namespace Brackwell::Dockmere::Products
