// Whole-game tests that play a station an unlock spot holds back start from a
// save where the spots before it in the unlock order are paid and open, or
// with money the wallet does not start with: records added to the save file
// (the tutorial's record of TutorialSave.hpp may already be there).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace Brackwell::Dockmere::Testing {

// content/ids/UnlockerIds.json, in the order of data/UnlockOrderConfig.json,
// with the prices of data/ConfigsData.json.
struct OrderedSpot {
    const char* Guid;
    int Price;
};
inline constexpr OrderedSpot OrderedSpots[] = {
    {"00ecefc9-20b4-4b96-8d98-19c257bad0cc", 50},  // HarbourKioskUnlock
    {"4d842f2b-b812-46f4-baf4-68a0d0357e26", 80},  // CounterTwoUnlock
    {"0e25e40b-3ab4-4bb9-85c8-efb06cfd783e", 150}, // FishingUnlock
    {"a3ff5d7e-594d-4d65-b8c9-c63214a36aac", 250}, // CratePackerUnlock
    {"69eb4cc2-dcae-4b7a-9a6a-95fb30590d83", 400}, // DepartureAreaBUnlock
};
inline constexpr int FishingSpotIndex = 2;
// content/ids/ProductIds.json: Money.
inline constexpr const char* MoneyGuid = "3b0908e7-85f3-4530-ae16-c89772ae7684";

inline void AddToSave(const std::filesystem::path& dataDir, const std::string& guid, const char* component,
                      nlohmann::ordered_json value) {
    std::filesystem::create_directories(dataDir);
    const auto file = dataDir / "Save.json";
    nlohmann::ordered_json save = nlohmann::ordered_json::array();
    if (std::ifstream in(file); in) {
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!text.empty()) save = nlohmann::ordered_json::parse(text);
    }
    save.push_back({{"Id", guid}, {"Components", {{{"Name", component}, {"Component", std::move(value)}}}}});
    std::ofstream(file, std::ios::trunc) << save.dump(2);
}

// The first `count` spots of the unlock order paid and opened.
inline void SaveOrderedSpotsOpen(const std::filesystem::path& dataDir, int count) {
    for (int i = 0; i < count; ++i) {
        AddToSave(dataDir, OrderedSpots[i].Guid, "UnlockPersistentComponent",
                  {{"Value", OrderedSpots[i].Price}, {"WasUnlockedOnce", true}});
    }
}

inline void SaveMoney(const std::filesystem::path& dataDir, int amount) {
    AddToSave(dataDir, MoneyGuid, "ProductPersistentComponent", {{"Value", amount}});
}

} // namespace Brackwell::Dockmere::Testing
