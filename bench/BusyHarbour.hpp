// The busy harbour the game benchmarks measure: the shipped level past the
// tutorial and its flights, played by the scripted player
// (game/session/HarbourAutoPlayer) with its assistants until the carriers'
// room and the kiosk are open and a carrier is hired (or 30 game minutes
// have gone), and a count of the passengers and assistants in it.
#pragma once

#include <memory>
#include <string>

#include "game/session/GameSession.hpp"
#include "game/session/HarbourAutoPlayer.hpp"
#include "game/session/PlayDriver.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "tests/e2e/TutorialSave.hpp"
#include "world/assistants/CarryAssistantBlackboard.hpp"
#include "world/assistants/GateAssistantBlackboard.hpp"
#include "world/customers/CustomerBlackboard.hpp"

namespace Brackwell::Dockmere::Bench {

// What the harbour holds at the moment.
struct Crowd {
    int Passengers = 0;
    int Assistants = 0;
};

inline Crowd CountCrowd(Platform::Scene& gameplay) {
    namespace Chars = Gameplay::Characters;
    namespace Assist = Gameplay::Assistants;
    Crowd crowd;
    for (auto* root : gameplay.RootObjects()) {
        if (!root->ActiveInHierarchy()) continue;
        if (root->GetComponent<Chars::CustomerBlackboard>()) ++crowd.Passengers;
        if (root->GetComponent<Assist::CarryAssistantBlackboard>() || root->GetComponent<Assist::GateAssistantBlackboard>())
            ++crowd.Assistants;
    }
    return crowd;
}

// Boots on a save past the tutorial in settings' data folder and warms the
// harbour up; Error says why not. Close before the driver goes.
struct BusyHarbour {
    static constexpr double WarmUpLimitMinutes = 30.0;

    explicit BusyHarbour(const Game::GameSessionSettings& settings) : Driver(settings) {
        Testing::SaveTutorialAt(settings.Project.PersistentDataPath, Testing::TutorialSteps);
        Driver.Boot();
        if (auto ready = Driver.WaitForGameplay(); !ready) {
            Error = ready.Message();
            return;
        }
        Game::GameSession& session = Driver.Session();
        auto& gameplay = *session.Engine().FindScene("Gameplay");
        // Past the tutorial's flights too, as the tutorial's last step counts them.
        auto* areaObject = Driver.Find("Level/DepartureAreaA");
        auto* area = areaObject ? areaObject->GetComponent<Level::Departures::DepartureArea>() : nullptr;
        if (!area) {
            Error = "no departure area A";
            return;
        }
        area->PrependingConditionsPassed()->SetValue(int(area->Upgrades()->Config().GetPrependingFlightConditions().size()));
        Player = std::make_unique<Game::HarbourAutoPlayer>(Driver);
        auto* crew = Driver.Find("Level/AreaAAssistants/CrewUnlock", false);
        auto* crewUnlock = crew ? crew->GetComponent<Level::Unlocker>() : nullptr;
        const double start = session.GameSeconds();
        while (session.GameSeconds() < start + WarmUpLimitMinutes * 60.0) {
            Player->Update();
            session.Step();
            if (session.Frames() % 30 != 0) continue;
            const bool roomOpen = crewUnlock && crewUnlock->IsUnlocked();
            const bool kioskOpen = Driver.Find("Level/HarbourKioskUnlock/Zone") == nullptr;
            if (roomOpen && kioskOpen && CountCrowd(gameplay).Assistants >= 3) break;
        }
        WarmUpMinutes = (session.GameSeconds() - start) / 60.0;
    }

    void Close() {
        Player.reset();
        Driver.Close();
    }

    Game::PlayDriver Driver;
    std::unique_ptr<Game::HarbourAutoPlayer> Player;
    double WarmUpMinutes = 0.0;
    std::string Error;
};

} // namespace Brackwell::Dockmere::Bench
