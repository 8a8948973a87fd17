/*
 * Registers the product id kind under the KindName that Create gives to ids made in code.
 */
#include "shell/settings/ProductPersistenceId.hpp"

#include "platform/scene_io/IdKindRegistry.hpp"

namespace Brackwell::Dockmere::Products {

DOCKMERE_REGISTER(IdKind, ProductPersistenceId, ProductPersistenceId::KindName);

} // namespace Brackwell::Dockmere::Products
