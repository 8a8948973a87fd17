/*
 * Registers the id kind under KindName, the same text Create gives new ids.
 */
#include "shell/settings/QuestSourcePersistenceId.hpp"

#include "platform/scene_io/IdKindRegistry.hpp"

namespace Brackwell::Quests {

DOCKMERE_REGISTER(IdKind, QuestSourcePersistenceId, QuestSourcePersistenceId::KindName);

} // namespace Brackwell::Quests
