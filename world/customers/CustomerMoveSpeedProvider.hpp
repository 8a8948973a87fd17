// A passenger's walking speed: the Speed of its kind's config, read each time
// it is asked.
// Content: "Character" ({"ref": ...} to the passenger's CharacterBase, required).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/characters/MoveSpeedProviderBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CustomerMoveSpeedProvider : public Platform::ComponentBase<CustomerMoveSpeedProvider, MoveSpeedProviderBase> {
public:
    // Throws InvalidOperation when the character's config is not a passenger's.
    float GetMoveSpeed() const override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<CharacterBase> _character;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
