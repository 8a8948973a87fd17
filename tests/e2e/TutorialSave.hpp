// Whole-game tests that play something the tutorial holds back (the kiosk's
// spot, the player-upgrade station) start from a save that puts the tutorial
// chain at a given step: a save file with only the chain's record.
#pragma once

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace Brackwell::Dockmere::Testing {

// content/ids/QuestSourceIds.json: TutorialQuests.
inline constexpr const char* TutorialSourceGuid = "cd3472c2-cb33-440b-8a1d-db17abdee009";
// The chain's steps (content/data/quests/TutorialQuestChain.json); at this
// index the tutorial is over.
inline constexpr int TutorialSteps = 7;
inline constexpr int TutorialKioskStep = 6;

inline void SaveTutorialAt(const std::filesystem::path& dataDir, int containerIndex, int questState = 1, int amount = 0) {
    std::filesystem::create_directories(dataDir);
    nlohmann::ordered_json record = {{"QuestContainerIndex", containerIndex}, {"QuestIndex", 0}, {"State", questState}, {"Amount", amount}};
    nlohmann::ordered_json save = nlohmann::ordered_json::array(
        {{{"Id", TutorialSourceGuid}, {"Components", {{{"Name", "QuestStatePersistentComponent"}, {"Component", record}}}}}});
    std::ofstream(dataDir / "Save.json") << save.dump(2);
}

} // namespace Brackwell::Dockmere::Testing
