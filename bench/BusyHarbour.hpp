// The busy harbour the game benchmarks measure: the shipped level past the
// tutorial and its flights, played by the scripted player
// (game/session/HarbourAutoPlayer) with its assistants until the carriers'
// room and the kiosk are open and a carrier is hired (or 30 game minutes
// have gone), a count of the passengers and assistants in it, and extra
// walking passengers for a crowd the level cannot hold yet. Its full-level
// form starts from a save with every unlock open and both crews' carriers
// hired (tests/e2e/FullLevelSave.hpp), so both departure areas, both
// counters and every station run from the first frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/session/GameSession.hpp"
#include "game/session/HarbourAutoPlayer.hpp"
#include "game/session/PlayDriver.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "platform/bt/BehaviourTreeRunner.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "shell/settings/CharacterId.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "world/ai/AiStateMachine.hpp"
#include "world/characters/CharacterTemplatePoolBehaviour.hpp"
#include "tests/e2e/FullLevelSave.hpp"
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

// Boots on a save past the tutorial (or the full level's) in settings' data
// folder and warms the harbour up; Error says why not. Close before the
// driver goes.
struct BusyHarbour {
    static constexpr double WarmUpLimitMinutes = 30.0;
    // The full level's crews: both areas' gate and equipment officers and
    // their carriers.
    static constexpr int FullLevelAssistants = Testing::FullLevelAssistants;
    // Passengers of the full level reach every queue within this.
    static constexpr double FullLevelWarmUpSeconds = 120.0;

    explicit BusyHarbour(const Game::GameSessionSettings& settings, bool fullLevel = false) : Driver(settings) {
        if (fullLevel) {
            Testing::SaveFullLevel(settings.Project.PersistentDataPath);
        } else {
            Testing::SaveTutorialAt(settings.Project.PersistentDataPath, Testing::TutorialSteps);
        }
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
            if (fullLevel) {
                if (session.GameSeconds() >= start + FullLevelWarmUpSeconds &&
                    CountCrowd(gameplay).Assistants >= FullLevelAssistants)
                    break;
                continue;
            }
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

// Extra passengers that walk between points of the quay and nothing else:
// popped from the character pool with their route's behaviour tree and
// state machine switched off, each sent on to the next point once it arrives.
class Walkers {
public:
    Walkers(Game::PlayDriver& driver, int count) {
        auto* poolObject = driver.Find("CharacterPool");
        auto* pool = poolObject ? poolObject->GetComponent<Gameplay::Characters::CharacterTemplatePoolBehaviour>() : nullptr;
        auto id = std::dynamic_pointer_cast<const Gameplay::Characters::CharacterId>(driver.Session().Context().Content().Ids().Find("Customer"));
        if (!pool || !id) return;
        for (int i = 0; i < count; ++i) {
            Platform::GameObject& walker = pool->Get(id).Pop(false);
            if (auto* tree = walker.GetComponent<Platform::BehaviourTreeRunner>()) tree->SetEnabled(false);
            if (auto* brain = walker.GetComponent<Gameplay::Ai::AiStateMachine>()) brain->SetEnabled(false);
            // Out of the pool's folder to the scene's top, as a spawned passenger.
            walker.SetParent(nullptr, true);
            walker.GetTransform().SetPosition(Point(i));
            walker.SetActive(true);
            auto* agent = walker.GetComponent<Platform::NavMeshAgent>();
            if (!agent) continue;
            agent->Warp(Point(i));
            _walkers.push_back({Platform::Handle<Platform::NavMeshAgent>(agent), i + 1});
            Send(_walkers.back());
        }
    }
    int Count() const { return static_cast<int>(_walkers.size()); }
    // Points reached by all the walkers so far: they do walk.
    int Arrivals() const { return _arrivals; }
    void Update() {
        for (auto& walker : _walkers) {
            auto* agent = walker.Agent.Get();
            if (agent && agent->HasPath() && agent->RemainingDistance() < 0.3f) {
                ++_arrivals;
                Send(walker);
            }
        }
    }

private:
    struct Walker {
        Platform::Handle<Platform::NavMeshAgent> Agent;
        int Next = 0;
    };
    // Points on the open quay between the stations, clear of their zones.
    static Platform::Vector3 Point(int i) {
        static constexpr float Xs[] = {-12.0f, -8.0f, -2.0f, 3.0f, -10.0f, 0.0f, -6.0f, 2.0f};
        static constexpr float Zs[] = {-5.0f, -4.0f, -5.5f, -4.5f, -12.0f, -13.0f, -7.0f, -16.0f};
        return {Xs[i % 8], 0.0f, Zs[(i * 3) % 8]};
    }
    static void Send(Walker& walker) {
        auto* agent = walker.Agent.Get();
        if (!agent) return;
        agent->SetIsStopped(false);
        agent->SetSpeed(3.0f);
        agent->SetDestination(Point(walker.Next++));
    }
    std::vector<Walker> _walkers;
    int _arrivals = 0;
};

} // namespace Brackwell::Dockmere::Bench
