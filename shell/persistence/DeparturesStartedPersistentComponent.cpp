/*
 * Registers the count of started departures by its full name, without which its saved entries
 * would be dropped at the next load.
 */
#include "shell/persistence/DeparturesStartedPersistentComponent.hpp"

#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "shell/persistence/DockmereComponentName.hpp"

namespace Brackwell::Dockmere::Persistence {

DOCKMERE_REGISTER(PersistenceKind, DeparturesStartedPersistentComponent, DockmereComponentName("DeparturesStartedPersistentComponent"));

} // namespace Brackwell::Dockmere::Persistence
