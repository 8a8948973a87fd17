// Gameplay-scene installer of the player: PlayerCharacterService, single, as
// itself, as IPlayerCharacterService and as a disposable of the scope, over
// the character template pool the CharacterInstaller binds.
// Content: "CharacterDefaultId" ({"id": ...} of a CharacterId, required),
// "Root" ({"ref": ...}: the object the player is placed under; the scene root
// when unset), "PlayerCamera" ({"ref": ...}: the virtual camera that follows
// the player).
#pragma once

#include <memory>

#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "shell/settings/CharacterId.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

class PlayerInstaller : public Platform::ComponentBase<PlayerInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const Characters::CharacterId> _characterDefaultId;
    Platform::Handle<Platform::GameObject> _root;
    Platform::Handle<Platform::VirtualCamera> _playerCamera;
};

} // namespace Brackwell::Dockmere::Gameplay::Player
