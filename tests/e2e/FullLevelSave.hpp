// The full level as a save: the tutorial over, every spot of the unlock order
// paid and open, both crews' carriers' rooms paid and one carrier hired in
// each departure area, so both areas, both counters and every station run.
// For the long runs (the soak, the busy-harbour benchmarks) that measure the
// harbour at its fullest without playing up to it first.
#pragma once

#include <filesystem>
#include <iterator>

#include "tests/e2e/LevelSave.hpp"
#include "tests/e2e/TutorialSave.hpp"

namespace Brackwell::Dockmere::Testing {

// content/ids/AssistantUnlockerIds.json with data/ConfigsData.json's prices.
inline constexpr OrderedSpot CrewRooms[] = {
    {"8b1ab191-1e11-4a73-9019-385cc381f0de", 50},  // AreaAAssistantsUnlock
    {"85e90258-bd58-41fe-808b-f84bec0c2bd8", 100}, // AreaBAssistantsUnlock
};
// content/ids/LevelObjectIds.json: DepartureAreaA, DepartureAreaB.
inline constexpr const char* DepartureAreaGuids[] = {"1001a7a0-483c-4b53-bfd9-a79d642e2e37",
                                                     "f4ca5801-4093-4abe-86f2-e94e5a349d58"};
inline constexpr int SpotCount = int(std::size(OrderedSpots));

// Writes the save; starts a fresh file (the tutorial's record first). With
// fewer spots, the first `spots` of the unlock order open, and area B's crew
// only with area B's spot (the last).
inline void SaveFullLevel(const std::filesystem::path& dataDir, int spots = SpotCount) {
    SaveTutorialAt(dataDir, TutorialSteps);
    SaveOrderedSpotsOpen(dataDir, spots);
    const int areas = spots >= SpotCount ? 2 : 1;
    for (int i = 0; i < areas; ++i) {
        AddToSave(dataDir, CrewRooms[i].Guid, "UnlockPersistentComponent",
                  {{"Value", CrewRooms[i].Price}, {"WasUnlockedOnce", true}});
        AddToSave(dataDir, DepartureAreaGuids[i], "DepartureAreaUpgradePersistentComponent",
                  {{"Levels", {{"AssistantCount", 1}}}});
    }
}

} // namespace Brackwell::Dockmere::Testing
