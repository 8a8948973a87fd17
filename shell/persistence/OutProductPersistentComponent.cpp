/*
 * Registers the output stock under a full name of its own, which keeps it distinct from its base
 * kind.
 */
#include "shell/persistence/OutProductPersistentComponent.hpp"

#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "shell/persistence/DockmereComponentName.hpp"

namespace Brackwell::Dockmere::Persistence {

DOCKMERE_REGISTER(PersistenceKind, OutProductPersistentComponent, DockmereComponentName("OutProductPersistentComponent"));

} // namespace Brackwell::Dockmere::Persistence
