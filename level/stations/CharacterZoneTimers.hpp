// Serves the characters standing in a station's zone, each at its own pace:
// every character that enters (those already inside when the run starts count
// as entering) gets a repeating game-time timer with the period its config
// gives, read once at entry. The timer ends when that character leaves, is
// destroyed, or when the handle Run returns is disposed.
#pragma once

#include <functional>

#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/triggers/Trigger.hpp"

namespace Brackwell::Dockmere::Level {

class CharacterZoneTimers {
public:
    using Zone = Gameplay::Triggers::Trigger<Gameplay::Characters::CharacterIdsProvider>;
    using Character = Gameplay::Characters::CharacterBase;

    struct Callbacks {
        // The timer's period in seconds of game time; 0 or less ticks once a frame.
        std::function<float(const Character&)> Period;
        std::function<void(Character&)> Tick;
        // Optional: before the character's timer starts, and after it has ended.
        std::function<void(const Platform::Handle<Character>&)> Enter;
        std::function<void(const Platform::Handle<Character>&)> Exit;
    };

    static Platform::Disposable Run(Zone& zone, Callbacks callbacks);

    // The character whose ids entered: on the same object or below it; null
    // for an object that is no character.
    static Character* FindCharacter(Gameplay::Characters::CharacterIdsProvider& ids);
};

} // namespace Brackwell::Dockmere::Level
