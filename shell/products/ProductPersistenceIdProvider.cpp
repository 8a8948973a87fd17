#include "shell/products/ProductPersistenceIdProvider.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Products {

DOCKMERE_REGISTER(Component, ProductPersistenceIdProvider, "ProductPersistenceIdProvider");

void ProductPersistenceIdProvider::ReadFields(Platform::FieldReader& reader) { reader.Required("_id", _id); }

} // namespace Brackwell::Dockmere::Products
