// Sits on the player's collider object: what player zones detect. It answers
// whether the player holds a movement input (not whether the body moves) and
// how long the player needs to stand in an unlock zone.
// Content: "Motion", "Character" ({"ref": ...}, required).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/PlayerMotion.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

class PlayerCharacterMarker : public Platform::ComponentBase<PlayerCharacterMarker> {
public:
    bool ShouldMove() const {
        const auto* motion = _motion.Get();
        return motion && motion->ShouldMove();
    }
    // Throws InvalidOperation without a character.
    Platform::Transform& CommonProductsFlightAnchor() const;
    // The UnlockTime of the character's PlayerCharacterConfig; throws
    // InvalidCast when the character's config is of another kind.
    float GetUnlockTime() const;

    template <class V>
    void Fields(V& v);

private:
    Characters::CharacterBase& Character() const;

    Platform::Handle<PlayerMotion> _motion;
    Platform::Handle<Characters::CharacterBase> _character;
};

} // namespace Brackwell::Dockmere::Gameplay::Player
