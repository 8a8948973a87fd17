// The value in force of one player upgrade: the kind's table read at the
// kind's current level, clamped to the table.
#pragma once

#include "platform/core/Exceptions.hpp"
#include "shell/settings/GameplayUpgradesConfig.hpp"
#include "shell/settings/NumberUpgradeTable.hpp"
#include "shell/upgrades/IUpgradesLevelStorage.hpp"

namespace Brackwell::Dockmere::Gameplay::Player {

inline const Configs::NumberUpgradeConfig& PlayerUpgradeValue(
    Upgrades::IUpgradesLevelStorage<Configs::GameplayUpgradeKind>* levels, const Configs::GameplayUpgradesConfig* config,
    Configs::GameplayUpgradeKind kind) {
    if (!levels || !config) throw Platform::InvalidOperation("A player upgrade is read before injection");
    return Configs::NumberUpgradeTable::EntryAt(config->GetConfigs(kind), levels->GetLevelProp(kind).Value());
}

} // namespace Brackwell::Dockmere::Gameplay::Player
