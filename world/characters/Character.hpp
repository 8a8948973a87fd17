// The concrete character root every template carries.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "world/characters/CharacterBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class Character : public Platform::ComponentBase<Character, CharacterBase> {};

} // namespace Brackwell::Dockmere::Gameplay::Characters
