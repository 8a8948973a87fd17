/*
 * Registers the component for one lone level, saved as a plain "Value" and not as a "Levels" map.
 */
#include "shell/persistence/UpgradePersistentComponent.hpp"

#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "shell/persistence/DockmereComponentName.hpp"

namespace Brackwell::Dockmere::Persistence {

DOCKMERE_REGISTER(PersistenceKind, UpgradePersistentComponent, DockmereComponentName("UpgradePersistentComponent"));

} // namespace Brackwell::Dockmere::Persistence
