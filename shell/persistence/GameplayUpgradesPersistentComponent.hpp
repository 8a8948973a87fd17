// The player's upgrade levels.
#pragma once

#include "shell/persistence/JsonPersistentComponentKind.hpp"
#include "shell/persistence/UpgradesPersistentComponent.hpp"
#include "shell/settings/GameplayUpgradeKind.hpp"

namespace Brackwell::Dockmere::Persistence {

class GameplayUpgradesPersistentComponent : public UpgradesPersistentComponent<Configs::GameplayUpgradeKind> {};

inline const JsonPersistentComponentKind<GameplayUpgradesPersistentComponent> GameplayUpgradesPersistentComponentKind{
    DockmereComponentName("GameplayUpgradesPersistentComponent")};

} // namespace Brackwell::Dockmere::Persistence
