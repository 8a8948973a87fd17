/*
 * Registers the id kind under KindName, the same string Create gives its ids.
 */
#include "shell/settings/AiActionTaskId.hpp"

#include "platform/scene_io/IdKindRegistry.hpp"

namespace Brackwell::Dockmere::Gameplay::Ai {

DOCKMERE_REGISTER(IdKind, AiActionTaskId, AiActionTaskId::KindName);

} // namespace Brackwell::Dockmere::Gameplay::Ai
