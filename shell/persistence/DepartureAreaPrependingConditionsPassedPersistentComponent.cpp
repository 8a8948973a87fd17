/*
 * Registers this component under "Brackwell.Dockmere.Persistence." plus its class name; that name
 * is a separate string literal, so renaming the class alone leaves it unchanged.
 */
#include "shell/persistence/DepartureAreaPrependingConditionsPassedPersistentComponent.hpp"

#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "shell/persistence/DockmereComponentName.hpp"

namespace Brackwell::Dockmere::Persistence {

DOCKMERE_REGISTER(PersistenceKind, DepartureAreaPrependingConditionsPassedPersistentComponent, DockmereComponentName("DepartureAreaPrependingConditionsPassedPersistentComponent"));

} // namespace Brackwell::Dockmere::Persistence
