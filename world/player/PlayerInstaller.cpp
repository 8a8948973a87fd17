/*
 * Reads the player's template id, root and camera from content and hands them to the container as
 * the arguments of the player service binding.
 */
#include "world/player/PlayerInstaller.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/player/PlayerCharacterService.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

DOCKMERE_REGISTER(Component, PlayerInstaller, "PlayerInstaller");

template <class V>
void PlayerInstaller::Fields(V& v) {
    // The kind rule ties the id to CharacterId; root and camera are optional here.
    v.Required("CharacterDefaultId", _characterDefaultId, Platform::FieldRule::OfKind(Characters::CharacterId::KindName))
        .Field("Root", _root)
        .Field("PlayerCamera", _playerCamera);
}

DOCKMERE_FIELDS(PlayerInstaller);

void PlayerInstaller::InstallBindings(Platform::Container& container) {
    // Checked before binding, so a missing id fails at installation and not when the service is
    // first used.
    if (!_characterDefaultId) throw Platform::ArgumentNull("CharacterDefaultId");
    // The arguments are copies taken now, so later changes to these fields do not reach the
    // service.
    container.Bind<PlayerCharacterService>()
        .ToSelfAnd<IPlayerCharacterService, Platform::IDisposable>()
        .AsSingle()
        .WithArguments(PlayerCharacterServiceParams{_characterDefaultId, _root, _playerCamera});
}

} // namespace Brackwell::Dockmere::Gameplay::Player
