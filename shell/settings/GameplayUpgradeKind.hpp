// The player's upgrade kinds; the names are written in save files and
// analytics, so they never change.
#pragma once

#include <string_view>

namespace Brackwell::Dockmere::Configs {

enum class GameplayUpgradeKind { PlayerStackCapacity = 0, PlayerMoveSpeed = 1, ExchangeServiceDuration = 2 };

constexpr std::string_view EnumName(GameplayUpgradeKind kind) {
    switch (kind) {
    case GameplayUpgradeKind::PlayerStackCapacity: return "PlayerStackCapacity";
    case GameplayUpgradeKind::PlayerMoveSpeed: return "PlayerMoveSpeed";
    case GameplayUpgradeKind::ExchangeServiceDuration: return "ExchangeServiceDuration";
    }
    return {};
}

} // namespace Brackwell::Dockmere::Configs
