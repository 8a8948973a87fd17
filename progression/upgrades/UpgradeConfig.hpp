// A world upgrade spot's entry of "Configs.json":
//     {"Upgrade": {"RequiredRating": 0, "Levels": [{"Price": 0}, {"Price": 50}, ...]}}
// Level 0 is the start level and is never paid; level i's "Price" raises
// the spot from i - 1 to i. Entries with more per-level fields (the fishing
// boat's) read the same way; only "Price" is read here. An entry of another
// shape fails to convert with a message naming the field.
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

namespace Brackwell::Brinewisp::Upgrades {

class IUpgradeLevelConfig {
public:
    virtual ~IUpgradeLevelConfig() = default;
    virtual int Price() const = 0;
};

class IUpgradeItemConfig {
public:
    virtual ~IUpgradeItemConfig() = default;
    virtual int RequiredRating() const = 0;
    virtual const std::vector<std::shared_ptr<const IUpgradeLevelConfig>>& GetLevels() const = 0;
};

class UpgradeLevelConfig : public IUpgradeLevelConfig {
public:
    UpgradeLevelConfig() = default;
    explicit UpgradeLevelConfig(int price) : _price(price) {}
    int Price() const override { return _price; }

private:
    int _price = 0;
};

class UpgradeItemConfig : public IUpgradeItemConfig {
public:
    UpgradeItemConfig() = default;
    UpgradeItemConfig(int requiredRating, std::vector<std::shared_ptr<const IUpgradeLevelConfig>> levels)
        : _requiredRating(requiredRating), _levels(std::move(levels)) {}

    int RequiredRating() const override { return _requiredRating; }
    const std::vector<std::shared_ptr<const IUpgradeLevelConfig>>& GetLevels() const override { return _levels; }

private:
    int _requiredRating = 0;
    std::vector<std::shared_ptr<const IUpgradeLevelConfig>> _levels;
};

struct UpgradeConfig {
    std::shared_ptr<const IUpgradeItemConfig> Upgrade;
};

// nlohmann conversion: "Upgrade" (object, required), "Upgrade"."Levels"
// (array of objects with an int "Price", required), "RequiredRating" (int,
// 0 when absent). Throws nlohmann::json::type_error / out_of_range otherwise.
void from_json(const nlohmann::json& json, UpgradeConfig& config);
void from_json(const nlohmann::ordered_json& json, UpgradeConfig& config);

} // namespace Brackwell::Brinewisp::Upgrades
