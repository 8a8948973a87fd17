#include "progression/quests/QuestStatePersistentComponent.hpp"

#include "foundation/persistence/PersistentComponentRegistry.hpp"

namespace Brackwell::Quests {

DOCKMERE_REGISTER(PersistenceKind, QuestStatePersistentComponent, "Brackwell.Quests.QuestStatePersistentComponent",
                  ::Brackwell::Utils::Persistence::PersistentMember("QuestContainerIndex", &QuestStatePersistentComponent::QuestContainerIndex),
                  ::Brackwell::Utils::Persistence::PersistentMember("QuestIndex", &QuestStatePersistentComponent::QuestIndex),
                  ::Brackwell::Utils::Persistence::PersistentMember("State", &QuestStatePersistentComponent::State),
                  ::Brackwell::Utils::Persistence::PersistentMember("Amount", &QuestStatePersistentComponent::Amount));

} // namespace Brackwell::Quests
