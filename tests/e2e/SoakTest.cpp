// The shipped harbour left running headless with a scripted player and its
// assistants: resident memory stays flat once the harbour is busy, departures
// keep completing, no passenger is in the harbour and no queue keeps the same
// passenger at its head for longer than a few minutes, and nothing is logged
// as an error. The run lasts DOCKMERE_SOAK_GAME_MINUTES game minutes (20
// unless told; scripts/soak runs 10 game hours) and prints its samples.
// Further cases start from a save with the unlock order's spots open and
// the open areas' carriers hired, where each open departure area must keep
// completing flights: every station but area B (two counters whose pickups
// the carriers share), and the full level with area B too, whose flights ask
// for fish crates: the scripted player fishes for the crate packer and area
// B's carriers take the crates from the packer's output pad to its plane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/session/HarbourAutoPlayer.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/queues/CharacterQueue.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "tests/e2e/FullLevelSave.hpp"
#include "tests/e2e/TutorialSave.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/customers/CustomerBlackboard.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using Brackwell::Dockmere::Testing::GameDriver;

// Limits the run is held to. On the full level a passenger of area B may
// take longer: it checks in at a counter across the quay, walks the length
// of it to area B, and waits aboard while the plane takes its fish crates,
// which the one player fishes for between its other errands. The one player
// also lays the passes at both counters between its fishing trips, so a
// counter's queue head may wait longer there too: across a few hundred
// 20-minute runs it waited up to 3.9 min, while a harbour held up by
// something stuck keeps it there for the rest of the run.
constexpr double PassengerLimitSeconds = 5 * 60.0;
constexpr double FullLevelPassengerLimitSeconds = 8 * 60.0;
constexpr double QueueHeadLimitSeconds = 3 * 60.0;
constexpr double FullLevelQueueHeadLimitSeconds = 5 * 60.0;
// The harbour fills up (a carrier hired, every queue in use) within this.
constexpr double WarmUpSeconds = 10 * 60.0;
// After the warm-up, every window this long completes a departure.
constexpr double DepartureWindowSeconds = 10 * 60.0;
// Resident memory may grow by this much over the sample at the warm-up's end.
constexpr double MemorySlackMegabytes = 4.0;
constexpr double MemorySlackFraction = 0.05;

double GameMinutes() {
    const char* text = std::getenv("DOCKMERE_SOAK_GAME_MINUTES");
    const double minutes = text ? std::atof(text) : 0.0;
    return minutes > 0.0 ? minutes : 20.0;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

std::string Minutes(double seconds) {
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << seconds / 60.0 << " min";
    return out.str();
}

// How long each thing has been in one state, sampled once a game second.
struct Ages {
    std::map<const void*, double> Since;
    double Longest = 0.0;
    std::string LongestWhat;
    double LongestAt = 0.0;

    // Keeps the ages of keys present now, forgetting the others.
    void Sample(const std::map<const void*, std::string>& present, double now) {
        for (auto it = Since.begin(); it != Since.end();) it = present.count(it->first) ? std::next(it) : Since.erase(it);
        for (const auto& [key, what] : present) {
            const double since = Since.try_emplace(key, now).first->second;
            if (now - since > Longest) {
                Longest = now - since;
                LongestWhat = what;
                LongestAt = now;
            }
        }
    }
};

// A departure area's flights, counted as each one ends (the plane leaves
// its stand: the flight stops playing).
struct AreaFlights {
    std::string Path;
    Level::Departures::DepartureArea* Area = nullptr;
    bool WasPlaying = false;
    std::vector<double> Ended;
};

enum class Harbour { PastTheTutorial, AllButAreaB, Full };

void Soak(Harbour harbour) {
    const double runSeconds = GameMinutes() * 60.0;
    const double passengerLimit = harbour == Harbour::Full ? FullLevelPassengerLimitSeconds : PassengerLimitSeconds;
    const double queueHeadLimit = harbour == Harbour::Full ? FullLevelQueueHeadLimitSeconds : QueueHeadLimitSeconds;
    const double sampleSeconds = std::clamp(runSeconds / 20.0, 60.0, 30 * 60.0);
    LogCapture log;
    GameDriver driver;
    // The tutorial is over: the harbour runs its everyday cycle (on the full
    // level with every spot open and both crews at work)...
    if (harbour == Harbour::Full) {
        Testing::SaveFullLevel(driver.DataDir());
    } else if (harbour == Harbour::AllButAreaB) {
        Testing::SaveFullLevel(driver.DataDir(), Testing::SpotCount - 1);
    } else {
        Testing::SaveTutorialAt(driver.DataDir(), Testing::TutorialSteps);
    }
    std::vector<double> departures;
    driver.Analytics().OnReport = [&](const std::string& name) {
        if (name == "DepartureComplete") departures.push_back(driver.Session().GameSeconds());
    };
    driver.Boot();
    ASSERT_TRUE(driver.WaitForGameplay());
    Scene* gameplay = driver.Engine().FindScene("Gameplay");
    GameObject* level = driver.Find("Level");
    ASSERT_TRUE(gameplay && level);
    // ... and so are its flights, which the tutorial counts as it goes.
    GameObject* areaObject = driver.Find("Level/DepartureAreaA");
    auto* area = areaObject ? areaObject->GetComponent<Level::Departures::DepartureArea>() : nullptr;
    ASSERT_NE(area, nullptr);
    area->PrependingConditionsPassed()->SetValue(int(area->Upgrades()->Config().GetPrependingFlightConditions().size()));
    // The areas open from the start; on the full level that is both.
    std::vector<AreaFlights> areas;
    for (const char* path : {"Level/DepartureAreaA", "Level/DepartureAreaB"}) {
        GameObject* object = driver.Find(path);
        if (auto* open = object ? object->GetComponent<Level::Departures::DepartureArea>() : nullptr)
            areas.push_back({path, open, false, {}});
    }
    if (harbour == Harbour::Full) {
        ASSERT_EQ(areas.size(), 2u) << "both departure areas are open on the full level";
    }
    if (harbour == Harbour::AllButAreaB) {
        GameObject* counter = driver.Find("Level/CheckInCounter2");
        ASSERT_TRUE(counter && counter->ActiveInHierarchy()) << "the second counter is open";
    }

    Ages passengers;
    Ages queueHeads;
    std::vector<std::pair<double, double>> memory; // game seconds, megabytes
    std::vector<std::string> errors;
    int mostPassengers = 0;
    const double start = driver.Session().GameSeconds();
    double nextAge = start;
    double nextSample = start;
    {
        Game::HarbourAutoPlayer player(driver.Play());
        for (;;) {
            const double now = driver.Session().GameSeconds();
            if (now >= nextAge) {
                nextAge = now + 1.0;
                std::map<const void*, std::string> present;
                for (GameObject* root : gameplay->RootObjects()) {
                    if (root->ActiveInHierarchy() && root->GetComponent<Gameplay::Characters::CustomerBlackboard>()) {
                        const Vector3 at = root->GetTransform().Position();
                        std::ostringstream what;
                        what << "passenger " << root->Name() << " (last at " << std::fixed << std::setprecision(1) << at.x
                             << ", " << at.z << ")";
                        present.emplace(root, what.str());
                    }
                }
                mostPassengers = std::max(mostPassengers, int(present.size()));
                passengers.Sample(present, now);
                present.clear();
                for (auto* queue : level->GetComponentsInChildren<Gameplay::Queues::CharacterQueue>()) {
                    const auto head = queue->GetFirst();
                    if (const auto* character = head ? head->Character.Get() : nullptr) {
                        present.emplace(character, "the head of " + queue->GetGameObject().Name());
                    }
                }
                queueHeads.Sample(present, now);
                for (auto& flights : areas) {
                    const bool playing = flights.Area->IsFlightPlaying();
                    if (flights.WasPlaying && !playing) flights.Ended.push_back(now);
                    flights.WasPlaying = playing;
                }
            }
            if (now >= nextSample || now - start >= runSeconds) {
                nextSample = now + sampleSeconds;
                memory.emplace_back(now - start, ResidentMegabytes());
                for (const auto& line : log.Messages(LogLevel::Error)) errors.push_back(line);
                log.Clear();
                // The recorder keeps every report; only the count matters here.
                driver.Analytics().Reports.clear();
                std::cout << "soak: " << Minutes(now - start) << "  rss " << std::fixed << std::setprecision(1)
                          << memory.back().second << " MB  departures " << departures.size() << "  passengers "
                          << passengers.Since.size();
                for (const auto& flights : areas) std::cout << "  " << flights.Path << " flights " << flights.Ended.size();
                std::cout << "  money " << player.Money() << "  doing: " << player.Doing()
                          << std::endl;
            }
            if (now - start >= runSeconds || driver.Session().IsFinished()) break;
            player.Update();
            driver.Session().Step();
        }
        std::cout << "soak: errands " << player.ErrandsStarted() << ", given up " << player.ErrandsAbandoned()
                  << (player.LastAbandoned().empty() ? "" : " (last: " + player.LastAbandoned() + ")") << std::endl;
    }

    std::cout << "soak: departures per game hour:";
    for (double hour = 0; hour * 3600.0 < runSeconds; ++hour) {
        std::cout << ' '
                  << std::count_if(departures.begin(), departures.end(), [&](double at) {
                         return at - start >= hour * 3600.0 && at - start < (hour + 1) * 3600.0;
                     });
    }
    std::cout << " (" << departures.size() << " in " << Minutes(runSeconds) << ")\n"
              << "soak: most passengers at once " << mostPassengers << "; longest in the harbour " << passengers.LongestWhat
              << " " << Minutes(passengers.Longest) << "; longest at a queue's head " << queueHeads.LongestWhat << " "
              << Minutes(queueHeads.Longest) << " (limits " << Minutes(passengerLimit) << ", "
              << Minutes(queueHeadLimit) << ")\n"
              << "soak: errors logged " << errors.size() << std::endl;

    EXPECT_FALSE(driver.Session().IsFinished()) << "the game quit on its own";
    EXPECT_LE(passengers.Longest, passengerLimit)
        << passengers.LongestWhat << " was in the harbour for " << Minutes(passengers.Longest) << " (at "
        << Minutes(passengers.LongestAt - start) << ")";
    EXPECT_LE(queueHeads.Longest, queueHeadLimit)
        << queueHeads.LongestWhat << " stood there for " << Minutes(queueHeads.Longest) << " (at "
        << Minutes(queueHeads.LongestAt - start) << ")";
    for (double from = WarmUpSeconds; from + DepartureWindowSeconds <= runSeconds + 1e-6; from += DepartureWindowSeconds) {
        EXPECT_TRUE(std::any_of(departures.begin(), departures.end(),
                                [&](double at) { return at - start >= from && at - start < from + DepartureWindowSeconds; }))
            << "no departure completed between " << Minutes(from) << " and " << Minutes(from + DepartureWindowSeconds);
        for (const auto& flights : areas) {
            EXPECT_TRUE(std::any_of(flights.Ended.begin(), flights.Ended.end(),
                                    [&](double at) { return at - start >= from && at - start < from + DepartureWindowSeconds; }))
                << "no flight of " << flights.Path << " ended between " << Minutes(from) << " and "
                << Minutes(from + DepartureWindowSeconds);
        }
    }
    // Memory: the first sample after the warm-up against the last. Under
    // AddressSanitizer freed blocks sit in its quarantine (256 MB by default)
    // before they are reused, so resident memory climbs by that much whatever
    // the game does; flat memory is checked in the other builds.
#if defined(__SANITIZE_ADDRESS__)
    constexpr bool MemoryIsMeasurable = false;
#else
    constexpr bool MemoryIsMeasurable = true;
#endif
    const auto warm = std::find_if(memory.begin(), memory.end(), [](const auto& s) { return s.first >= WarmUpSeconds; });
    if (MemoryIsMeasurable && warm != memory.end()) {
        const double allowed = warm->second * (1.0 + MemorySlackFraction) + MemorySlackMegabytes;
        EXPECT_LE(memory.back().second, allowed) << "resident memory grew from " << warm->second << " MB at "
                                                 << Minutes(warm->first) << " to " << memory.back().second << " MB";
    }
    EXPECT_TRUE(errors.empty()) << errors.size() << " errors logged; the first: " << (errors.empty() ? "" : errors.front());
}

TEST(SoakTest, TheBusyHarbourRunsOnWithFlatMemoryDeparturesAndNothingStuck) { Soak(Harbour::PastTheTutorial); }

TEST(SoakTest, EveryStationButAreaBRunsOnWithFlatMemoryDeparturesAndNothingStuck) { Soak(Harbour::AllButAreaB); }

TEST(SoakTest, TheFullLevelRunsOnWithFlatMemoryDeparturesInEachAreaAndNothingStuck) { Soak(Harbour::Full); }

} // namespace
