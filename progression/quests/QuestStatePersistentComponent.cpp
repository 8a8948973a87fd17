#include "progression/quests/QuestStatePersistentComponent.hpp"

#include "foundation/persistence/PersistentComponentRegistry.hpp"
#include "shell/persistence/DockmereComponentName.hpp"

namespace Brackwell::Quests {

// Under the game's saved-components namespace: the save file names kinds
// relative to it, and a kind outside it would not be found on reading.
DOCKMERE_REGISTER(PersistenceKind, QuestStatePersistentComponent, Dockmere::Persistence::DockmereComponentName("QuestStatePersistentComponent"),
                  ::Brackwell::Utils::Persistence::PersistentMember("QuestContainerIndex", &QuestStatePersistentComponent::QuestContainerIndex),
                  ::Brackwell::Utils::Persistence::PersistentMember("QuestIndex", &QuestStatePersistentComponent::QuestIndex),
                  ::Brackwell::Utils::Persistence::PersistentMember("State", &QuestStatePersistentComponent::State),
                  ::Brackwell::Utils::Persistence::PersistentMember("Amount", &QuestStatePersistentComponent::Amount));

} // namespace Brackwell::Quests
