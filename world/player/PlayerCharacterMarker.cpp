/*
 * Binds the marker's two required content fields and answers its questions from the character. The
 * flight anchor and the unlock time both go through Character(), which resolves the handle on
 * every call, so a character destroyed after loading raises InvalidOperation and no stale
 * reference is kept between calls.
 */
#include "world/player/PlayerCharacterMarker.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/settings/PlayerCharacterConfig.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

DOCKMERE_REGISTER(Component, PlayerCharacterMarker, "PlayerCharacterMarker");

template <class V>
void PlayerCharacterMarker::Fields(V& v) {
    v.Required("Motion", _motion).Required("Character", _character);
}

DOCKMERE_FIELDS(PlayerCharacterMarker);

Characters::CharacterBase& PlayerCharacterMarker::Character() const {
    auto* character = _character.Get();
    if (!character) throw Platform::InvalidOperation("PlayerCharacterMarker has no character");
    return *character;
}

Platform::Transform& PlayerCharacterMarker::CommonProductsFlightAnchor() const {
    return Character().CommonProductsFlightAnchor();
}

float PlayerCharacterMarker::GetUnlockTime() const {
    // The cast also gives null when the character has no config at all, so that case ends in
    // InvalidCast too.
    auto config = std::dynamic_pointer_cast<const Configs::PlayerCharacterConfig>(Character().Config());
    if (!config) throw Platform::InvalidCast("The player's config is not a PlayerCharacterConfig");
    return config->UnlockTime();
}

} // namespace Brackwell::Dockmere::Gameplay::Player
