// The character kinds' id lives with the game's other id kinds.
#pragma once

#include "shell/settings/CharacterTypeId.hpp"
