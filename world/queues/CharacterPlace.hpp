// A waiting place of a character queue: where to stand, which way to face,
// who has claimed it and whether that character has reached it. A claim by a
// character that has since been destroyed no longer holds the place.
#pragma once

#include "world/queues/IQueueItemData.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "world/characters/CharacterBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Queues {

class CharacterPlace : public IQueueItemData {
public:
    bool IsEmpty() const override { return Character.Get() == nullptr; }

    Platform::Vector3 Position{0.0f};
    Platform::Vector3 Direction{0.0f, 0.0f, 1.0f};
    Platform::Handle<Characters::CharacterBase> Character;
    bool IsReached = false;
};

} // namespace Brackwell::Dockmere::Gameplay::Queues
