// Admits to a character zone only the player (the character carrying the
// player marker on its root): the boat's boarding zone is the player's alone.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/triggers/TriggerFilterBehaviour.hpp"

namespace Brackwell::Dockmere::Boat {

class PlayerCharacterTriggerFilter
    : public Platform::ComponentBase<PlayerCharacterTriggerFilter,
                                     Gameplay::Triggers::TriggerFilterBehaviour<Gameplay::Characters::CharacterIdsProvider>> {
public:
    bool ShouldPassObject(Gameplay::Characters::CharacterIdsProvider& obj) override;

    template <class V>
    void Fields(V&) {}
};

} // namespace Brackwell::Dockmere::Boat
