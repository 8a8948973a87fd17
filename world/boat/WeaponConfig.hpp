// The fishing boat's entry of "Configs.json", keyed by the boat's config id:
//     {"Upgrade": {"RequiredRating": 0, "Levels": [
//         {"Price": 0, "Capacity": 3, "SearchAngle": 60, "SearchRadius": 4}, ...]}}
// Level 0 is the boat's starting level; level L's "Capacity" is the most
// fish the boat holds at that level. It has the shape of a world upgrade
// spot's entry with more per-level fields, so the boat's spot reads the same
// entry for its prices. "SearchAngle" and "SearchRadius" are carried along.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

namespace Brackwell::Dockmere::Boat {

struct WeaponUpgradeLevelConfig {
    int Price = 0;
    int Capacity = 0;
    float SearchAngle = 0;
    float SearchRadius = 0;
};

struct WeaponUpgradeItemConfig {
    int RequiredRating = 0;
    std::vector<WeaponUpgradeLevelConfig> Levels;

    // The level's record, the last one for a level at or past the end (and
    // the first for a negative one); null when there are no levels. The
    // world upgrade spots look their levels up by the same rule.
    const WeaponUpgradeLevelConfig* LevelAt(int level) const;
};

struct WeaponConfig {
    WeaponUpgradeItemConfig Upgrade;
};

// nlohmann conversion: "Upgrade" (object) and its "Levels" (array of objects
// with whole-number "Price" and "Capacity") are required; "RequiredRating",
// "SearchAngle" and "SearchRadius" default to 0. A misfit throws a
// nlohmann::json exception naming the field's path.
void from_json(const nlohmann::json& json, WeaponConfig& config);
void from_json(const nlohmann::ordered_json& json, WeaponConfig& config);

} // namespace Brackwell::Dockmere::Boat
