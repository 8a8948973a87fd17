/*
 * Tells the player from other characters by a marker component.
 */
#include "world/boat/PlayerCharacterTriggerFilter.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/player/PlayerCharacterMarker.hpp"

namespace Brackwell::Dockmere::Boat {

DOCKMERE_REGISTER(Component, PlayerCharacterTriggerFilter, "PlayerCharacterTriggerFilter");

// Only the object that holds the ids provider is asked for the marker; characters without it are
// turned away, whatever their ids.
bool PlayerCharacterTriggerFilter::ShouldPassObject(Gameplay::Characters::CharacterIdsProvider& obj) {
    return obj.GetGameObject().GetComponent<Gameplay::Player::PlayerCharacterMarker>() != nullptr;
}

} // namespace Brackwell::Dockmere::Boat
