// The player's upgrade levels.
#pragma once

#include "shell/persistence/UpgradesPersistentComponent.hpp"
#include "shell/settings/GameplayUpgradeKind.hpp"

namespace Brackwell::Dockmere::Persistence {

// Levels are saved under the enumerator names of GameplayUpgradeKind, so renaming an enumerator
// loses the level saved for it.
class GameplayUpgradesPersistentComponent : public UpgradesPersistentComponent<Configs::GameplayUpgradeKind> {};

} // namespace Brackwell::Dockmere::Persistence
