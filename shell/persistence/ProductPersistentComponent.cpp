/*
 * Registers the plain product amount itself; the input and output stocks derive from it but
 * register in their own files.
 */
#include "shell/persistence/ProductPersistentComponent.hpp"

#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "shell/persistence/DockmereComponentName.hpp"

namespace Brackwell::Dockmere::Persistence {

DOCKMERE_REGISTER(PersistenceKind, ProductPersistentComponent, DockmereComponentName("ProductPersistentComponent"));

} // namespace Brackwell::Dockmere::Persistence
