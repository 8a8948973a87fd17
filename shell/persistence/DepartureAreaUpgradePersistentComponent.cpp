/*
 * Registers a departure area's upgrade levels as a kind of their own, apart from the gameplay
 * upgrades built on the same base template.
 */
#include "shell/persistence/DepartureAreaUpgradePersistentComponent.hpp"

#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "shell/persistence/DockmereComponentName.hpp"

namespace Brackwell::Dockmere::Persistence {

DOCKMERE_REGISTER(PersistenceKind, DepartureAreaUpgradePersistentComponent, DockmereComponentName("DepartureAreaUpgradePersistentComponent"));

} // namespace Brackwell::Dockmere::Persistence
