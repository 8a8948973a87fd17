// The scene's pools of character templates, one per character template id
// (content field "Bindings": the {"id": ...} of a CharacterId and the
// template). The player service and the character generators share it.
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "shell/pools/KeyedTemplatePoolBehaviour.hpp"
#include "shell/settings/CharacterId.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

using CharacterIdRef = std::shared_ptr<const CharacterId>;

class CharacterTemplatePoolBehaviour
    : public Platform::ComponentBase<CharacterTemplatePoolBehaviour,
                                     Utils::Pools::KeyedTemplatePoolBehaviour<CharacterIdRef>> {};

} // namespace Brackwell::Dockmere::Gameplay::Characters
