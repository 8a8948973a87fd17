// Where the player comes from and goes: the template id in the character
// pool, the object it is placed under and the virtual camera that follows it.
#pragma once

#include <memory>

#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "shell/settings/CharacterId.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

struct PlayerCharacterServiceParams {
    std::shared_ptr<const Characters::CharacterId> CharacterDefaultId;
    Platform::Handle<Platform::GameObject> Root;
    Platform::Handle<Platform::VirtualCamera> PlayerCamera;
};

} // namespace Brackwell::Dockmere::Gameplay::Player
