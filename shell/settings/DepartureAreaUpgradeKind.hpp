// A departure area's upgrade kinds; the names are written in save files,
// placements and analytics, so they never change.
#pragma once

#include <string_view>

namespace Brackwell::Dockmere::Configs {

enum class DepartureAreaUpgradeKind {
    AreaLevel = 0,
    AssistantCount = 1,
    AssistantStackCapacity = 2,
    AssistantMoveSpeed = 3,
    AssistantGateServiceDuration = 4,
};

constexpr std::string_view EnumName(DepartureAreaUpgradeKind kind) {
    switch (kind) {
    case DepartureAreaUpgradeKind::AreaLevel: return "AreaLevel";
    case DepartureAreaUpgradeKind::AssistantCount: return "AssistantCount";
    case DepartureAreaUpgradeKind::AssistantStackCapacity: return "AssistantStackCapacity";
    case DepartureAreaUpgradeKind::AssistantMoveSpeed: return "AssistantMoveSpeed";
    case DepartureAreaUpgradeKind::AssistantGateServiceDuration: return "AssistantGateServiceDuration";
    }
    return {};
}

} // namespace Brackwell::Dockmere::Configs
