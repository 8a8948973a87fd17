/*
 * Registers the saved paid-amount component with the persistence registry under a text name; its
 * behaviour comes wholly from its integer value base class.
 */
#include "progression/upgrades/UpgradeConsumablesPersistentComponent.hpp"

#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "shell/persistence/DockmereComponentName.hpp"

namespace Brackwell::Dockmere::Persistence {

DOCKMERE_REGISTER(PersistenceKind, UpgradeConsumablesPersistentComponent,
                  DockmereComponentName("UpgradeConsumablesPersistentComponent"));

} // namespace Brackwell::Dockmere::Persistence
