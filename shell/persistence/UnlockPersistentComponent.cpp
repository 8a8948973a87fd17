/*
 * Registers the unlock progress, whose saved object carries "WasUnlockedOnce" next to the "Value"
 * written by its reactive base.
 */
#include "shell/persistence/UnlockPersistentComponent.hpp"

#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "shell/persistence/DockmereComponentName.hpp"

namespace Brackwell::Dockmere::Persistence {

DOCKMERE_REGISTER(PersistenceKind, UnlockPersistentComponent, DockmereComponentName("UnlockPersistentComponent"));

} // namespace Brackwell::Dockmere::Persistence
