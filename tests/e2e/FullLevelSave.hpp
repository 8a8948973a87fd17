// The full level as a save: the tutorial over, every spot of the unlock order
// paid and open, both crews' carriers' rooms paid and both carriers hired in
// each departure area (with each area's gate and equipment officers, eight
// assistants), the player's stack capacity and move speed and the fishing
// boat one level up, so both areas, both counters and every station run.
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
// The carriers each open area's save hires: the top of its AssistantCount
// table in data/ConfigsData.json.
inline constexpr int CarriersPerArea = 2;
// What the full level holds: each area's gate and equipment officers and
// its carriers.
inline constexpr int FullLevelAssistants = 2 * (2 + CarriersPerArea);
// content/ids/LevelObjectIds.json: GameplayUpgrades (the player's own
// levels); content/ids/WorldObjectIds.json: FishingBoat.
inline constexpr const char* PlayerUpgradesGuid = "28ea86cb-5682-4bca-aa38-c73f20bbb4a8";
inline constexpr const char* FishingBoatGuid = "d8728c82-2e30-464c-9a94-b3688606fcf8";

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
                  {{"Levels", {{"AssistantCount", CarriersPerArea}}}});
    }
    // A player who has opened so much carries more and walks faster than at
    // the start, and has upgraded the fishing boat once the pier is open.
    AddToSave(dataDir, PlayerUpgradesGuid, "GameplayUpgradesPersistentComponent",
              {{"Levels", {{"PlayerStackCapacity", 1}, {"PlayerMoveSpeed", 1}}}});
    if (spots > FishingSpotIndex) AddToSave(dataDir, FishingBoatGuid, "UpgradePersistentComponent", {{"Value", 1}});
}

} // namespace Brackwell::Dockmere::Testing
