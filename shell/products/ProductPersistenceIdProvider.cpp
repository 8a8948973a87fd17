/*
 * Registers the component under its content name and reads its one field, the id, which content
 * must supply; an object made in code gets it through SetId.
 */
#include "shell/products/ProductPersistenceIdProvider.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Products {

DOCKMERE_REGISTER(Component, ProductPersistenceIdProvider, "ProductPersistenceIdProvider");

template <class V>
void ProductPersistenceIdProvider::Fields(V& v) { v.Required("Id", _id); }

DOCKMERE_FIELDS(ProductPersistenceIdProvider);

} // namespace Brackwell::Dockmere::Products
