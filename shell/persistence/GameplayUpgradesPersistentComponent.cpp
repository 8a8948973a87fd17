/*
 * Registers the player's upgrade levels as one kind; the single upgrades inside it are told apart
 * by their enum names.
 */
#include "shell/persistence/GameplayUpgradesPersistentComponent.hpp"

#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "shell/persistence/DockmereComponentName.hpp"

namespace Brackwell::Dockmere::Persistence {

DOCKMERE_REGISTER(PersistenceKind, GameplayUpgradesPersistentComponent, DockmereComponentName("GameplayUpgradesPersistentComponent"));

} // namespace Brackwell::Dockmere::Persistence
