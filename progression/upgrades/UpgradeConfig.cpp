/*
 * Reads an upgrade entry from JSON and checks each value's shape first, so an error can name its
 * place, such as Upgrade.Levels[2].Price. Read gathers everything in locals and assigns
 * config.Upgrade last, so a bad entry throws and leaves config as it was.
 */
#include "progression/upgrades/UpgradeConfig.hpp"

#include <string>

#include "platform/core/JsonNumber.hpp"

namespace Brackwell::Brinewisp::Upgrades {

namespace {

template <class Json>
const Json& Member(const Json& json, const char* key, const std::string& path) {
    if (!json.is_object()) {
        throw nlohmann::json::type_error::create(302, path + " must be an object", &json);
    }
    const auto it = json.find(key);
    if (it == json.end()) throw nlohmann::json::out_of_range::create(403, path + "." + key + " is missing", &json);
    return *it;
}

// Two separate refusals: 3.5, 3.0 and "3" are not stored as integers and fail the first test,
// while 3000000000 passes it but does not fit a 32-bit int and fails the second.
template <class Json>
int IntAt(const Json& json, const std::string& path) {
    if (!json.is_number_integer()) throw nlohmann::json::type_error::create(302, path + " must be a whole number", &json);
    const auto value = Platform::JsonNumberAs<int>(json);
    if (!value) throw nlohmann::json::out_of_range::create(406, path + " is out of range: " + json.dump(), &json);
    return *value;
}

template <class Json>
void Read(const Json& json, UpgradeConfig& config) {
    const Json& upgrade = Member(json, "Upgrade", std::string("the entry"));
    int rating = 0;
    // A missing rating counts as 0. An Upgrade that is not an object skips this block and is
    // refused by Member just below.
    if (upgrade.is_object() && upgrade.contains("RequiredRating")) {
        rating = IntAt(upgrade.at("RequiredRating"), "Upgrade.RequiredRating");
    }
    const Json& levels = Member(upgrade, "Levels", "Upgrade");
    // An empty array passes and gives an item with no levels.
    if (!levels.is_array()) throw nlohmann::json::type_error::create(302, "Upgrade.Levels must be an array", &levels);
    std::vector<std::shared_ptr<const IUpgradeLevelConfig>> read;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::string path = "Upgrade.Levels[" + std::to_string(i) + "]";
        read.push_back(std::make_shared<UpgradeLevelConfig>(IntAt(Member(levels[i], "Price", path), path + ".Price")));
    }
    config.Upgrade = std::make_shared<UpgradeItemConfig>(rating, std::move(read));
}

} // namespace

void from_json(const nlohmann::json& json, UpgradeConfig& config) { Read(json, config); }
void from_json(const nlohmann::ordered_json& json, UpgradeConfig& config) { Read(json, config); }

} // namespace Brackwell::Brinewisp::Upgrades
