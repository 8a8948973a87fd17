/*
 * Reads a boat's JSON entry into a WeaponConfig and picks the record for a level. Both from_json
 * overloads call the template Read, since nlohmann's json and ordered_json are different types.
 * Read passes each helper the path of the value it checks, so errors can name the field.
 */
#include "world/boat/WeaponConfig.hpp"

#include <algorithm>
#include <string>

#include "platform/core/JsonNumber.hpp"

namespace Brackwell::Dockmere::Boat {

namespace {

template <class Json>
const Json& Member(const Json& json, const char* key, const std::string& path) {
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, path + " must be an object", &json);
    const auto it = json.find(key);
    if (it == json.end()) throw nlohmann::json::out_of_range::create(403, path + "." + key + " is missing", &json);
    return *it;
}

// The test is on the stored JSON type, so 3.0 is refused although its value is whole. A whole
// number that does not convert to int is reported as out of range.
template <class Json>
int IntAt(const Json& json, const std::string& path) {
    if (!json.is_number_integer()) throw nlohmann::json::type_error::create(302, path + " must be a whole number", &json);
    const auto value = Platform::JsonNumberAs<int>(json);
    if (!value) throw nlohmann::json::out_of_range::create(406, path + " is out of range: " + json.dump(), &json);
    return *value;
}

template <class Json>
float OptionalNumber(const Json& object, const char* key, const std::string& path) {
    const auto it = object.find(key);
    if (it == object.end()) return 0.0f;
    if (!it->is_number()) throw nlohmann::json::type_error::create(302, path + "." + key + " must be a number", &*it);
    const auto value = Platform::JsonNumberAs<float>(*it);
    if (!value) throw nlohmann::json::out_of_range::create(406, path + "." + key + " is out of range: " + it->dump(), &*it);
    return *value;
}

template <class Json>
void Read(const Json& json, WeaponConfig& config) {
    const Json& upgrade = Member(json, "Upgrade", std::string("the entry"));
    WeaponUpgradeItemConfig item;
    // On a value that is not an object, contains gives false, so the error comes from Member on
    // the next step.
    if (upgrade.contains("RequiredRating")) item.RequiredRating = IntAt(upgrade.at("RequiredRating"), "Upgrade.RequiredRating");
    const Json& levels = Member(upgrade, "Levels", "Upgrade");
    if (!levels.is_array()) throw nlohmann::json::type_error::create(302, "Upgrade.Levels must be an array", &levels);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // If the second entry has no price, the message reads "Upgrade.Levels[1].Price is
        // missing".
        const std::string path = "Upgrade.Levels[" + std::to_string(i) + "]";
        const Json& entry = levels[i];
        WeaponUpgradeLevelConfig level;
        level.Price = IntAt(Member(entry, "Price", path), path + ".Price");
        level.Capacity = IntAt(Member(entry, "Capacity", path), path + ".Capacity");
        // The Member calls above have already proved that entry is an object, which OptionalNumber
        // does not check itself.
        level.SearchAngle = OptionalNumber(entry, "SearchAngle", path);
        level.SearchRadius = OptionalNumber(entry, "SearchRadius", path);
        item.Levels.push_back(level);
    }
    // Assigned only after everything has been read, so a throw leaves the caller's config as it
    // was.
    config.Upgrade = std::move(item);
}

} // namespace

// With three levels, level 7 gives index 2 and level -2 gives index 0. The pointer leads into
// Levels, so it must not be kept across a change to that vector.
const WeaponUpgradeLevelConfig* WeaponUpgradeItemConfig::LevelAt(int level) const {
    if (Levels.empty()) return nullptr;
    const std::size_t index = level < 0 ? 0 : std::min(static_cast<std::size_t>(level), Levels.size() - 1);
    return &Levels[index];
}

void from_json(const nlohmann::json& json, WeaponConfig& config) { Read(json, config); }
void from_json(const nlohmann::ordered_json& json, WeaponConfig& config) { Read(json, config); }

} // namespace Brackwell::Dockmere::Boat
