// A generator of characters (passengers, assistants) that its service
// initialises with the scene's parts and later runs.
#pragma once

#include "world/characters/CharacterGeneratorContext.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class ICharacterGenerator {
public:
    virtual ~ICharacterGenerator() = default;

    virtual void Init(CharacterGeneratorContext context) = 0;
    virtual void Run() = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
