/*
 * Registers the input stock separately from the output stock, though both inherit their amount
 * handling from ProductPersistentComponent.
 */
#include "shell/persistence/InProductPersistentComponent.hpp"

#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "shell/persistence/DockmereComponentName.hpp"

namespace Brackwell::Dockmere::Persistence {

DOCKMERE_REGISTER(PersistenceKind, InProductPersistentComponent, DockmereComponentName("InProductPersistentComponent"));

} // namespace Brackwell::Dockmere::Persistence
