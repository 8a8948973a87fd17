// A scripted player for long headless runs of the shipped harbour (the soak,
// the busy-harbour benchmark): ticked once a frame by a caller that steps
// the game itself, it picks the next errand a player would run and walks it
// through the play driver's joystick. In order: sail back to the fish pier
// when found seated in the boat; launch a ready flight from each open
// departure area's launch pad; collect each area's reward pile; open each
// crew's carriers' room and hire its first carrier at its upgrades screen
// when the wallet allows; buy the player's own stack capacity and move
// speed (the cheapest level first), the fishing boat's level and each hired
// crew's carrying, speed and gate service when the wallet holds plenty more
// than the price; open the kiosk; take a catch to the crate packer (for
// area B's crates) or the sushi kitchen, and crates or sushi it holds to the
// plane that asks for them; keep the open check-in desks stocked with
// boarding passes from the printer (the desk holding fewest first); go
// fishing when the crate packer or the sushi kitchen holds less than the
// planes will ask for (board the boat on the pier's pad, steer it through
// the fish off the pier until the hold is full or time is up with a catch,
// sail into the mooring and let go), ahead of the desks while a plane waits
// for it; carry area A's luggage to its plane while no carrier does, and
// crates or sushi while no carrier of their area fetches them. Walks go
// round the pads that hand goods out or seat the player in the boat, but
// the one they go to. Gate and equipment officers and carriers do the rest.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.hpp"

namespace Brackwell::Platform {
class GameObject;
}

namespace Brackwell::Dockmere::Gameplay::Player {
class IPlayerCharacterService;
}

namespace Brackwell::Dockmere::Progression {
class GameplayUpgradesLevelStorage;
}

namespace Brackwell::Dockmere::Boat {
class WeaponBoatFlow;
}

namespace Brackwell::Dockmere::Level::Departures {
class DepartureArea;
}

namespace Brackwell::Dockmere::Game {

class PlayDriver;

class HarbourAutoPlayer {
public:
    // The driver's session must show the gameplay scene; the player holds
    // that scene's services, so it goes before the session closes.
    explicit HarbourAutoPlayer(PlayDriver& driver);
    ~HarbourAutoPlayer();
    HarbourAutoPlayer(const HarbourAutoPlayer&) = delete;
    HarbourAutoPlayer& operator=(const HarbourAutoPlayer&) = delete;

    // Steers for the coming frame (the caller steps the game after it).
    void Update();

    // The errand under way ("idle" between errands).
    const std::string& Doing() const { return _errand; }
    // Errands begun, and those given up because a step ran out of time
    // (the player could not reach a place, or what it waited for never came).
    int ErrandsStarted() const { return _started; }
    int ErrandsAbandoned() const { return _abandoned; }
    // The last abandoned errand's step, for a failure message.
    const std::string& LastAbandoned() const { return _lastAbandoned; }
    // Money in the wallet; -1 while it is not loaded.
    long long Money() const;

private:
    struct Step {
        // Walk: to the object at Path (its position when the errand starts),
        // or until Done when it is set. Wait: until Done, standing still.
        // Press: a tap on the UI element. Sail: steer the boat toward where
        // Toward says (drifting while it says nowhere) until Done.
        enum class Kind { Walk, Wait, Press, Sail } Action = Kind::Wait;
        std::string Path;
        float Reach = 0.4f;
        std::function<bool()> Done;
        double Seconds = 10.0;
        std::function<std::optional<Platform::Vector3>()> Toward = {};
    };

    // Queues the next errand's steps; false when there is nothing to do.
    bool ChooseErrand();
    void Begin(std::string name, std::vector<Step> steps);
    // Starts the current step; false when it cannot (its object is gone).
    bool StartStep();
    void Abandon(std::string why);
    Platform::GameObject* Find(std::string_view path) const;
    Platform::Vector3 Where() const;
    // Reroutes the walk round the bin when its route crosses the bin's pad.
    void AvoidBinPad();
    // Reroutes the walk round the pads that hand goods out (but the one it
    // goes to) when its route crosses one.
    void AvoidGiverPads(std::string_view target);
    // The first leg of the walk (from the player through the route's
    // corners) that passes within margin of the box; -1 when none does.
    int FirstLegNear(Platform::Vector3 centre, Platform::Vector3 half, float margin) const;
    // Keeps the route's legs before `leg`, then goes via the points and on
    // the way the navigation mesh leads to the walk's end.
    void RerouteFrom(std::size_t leg, std::vector<Platform::Vector3> via);
    bool OnWalkableQuay(Platform::Vector3 at) const;
    int Carried(std::string_view product) const;
    // Everything on the player's stack.
    int CarriedInAll() const;
    // Game seconds since the current step began.
    double StepSeconds() const;
    int Capacity() const;
    // Units of the product the area's current flight still lacks; 0 when
    // the flight does not ask for it.
    int Lacking(const Level::Departures::DepartureArea& area, std::string_view product) const;
    // The units of the product one flight of the area asks for; 0 when none.
    int AskedFor(const Level::Departures::DepartureArea& area, std::string_view product) const;
    // The fishing boat while the fishing pier is open.
    Boat::WeaponBoatFlow* FishingBoat() const;
    Platform::Vector3 BoatAt() const;
    std::optional<Platform::Vector3> NearestFish() const;
    // Fish the crate packer (for area B's crates) or the sushi kitchen (for
    // area A's sushi) still wants beyond what it holds; where to take them.
    int CratesShort() const;
    int SushiShort() const;
    // The steps that bring the boat back into the mooring and the player
    // ashore with the catch (sailing out first when it never left).
    std::vector<Step> SailHomeSteps(bool leavePierFirst);
    // A fishing trip would help now: something is short of fish, the boat
    // is free and the player carries nothing.
    bool TripWanted() const;
    // A plane lacks more crates (or sushi) than its station holds and makes.
    bool FishShortForWaitingPlane() const;
    // Queues the trip: board, fish, sail home, land with the catch.
    bool BeginFishingTrip();

    PlayDriver& _driver;
    std::shared_ptr<Gameplay::Player::IPlayerCharacterService> _player;
    std::shared_ptr<Progression::GameplayUpgradesLevelStorage> _playerUpgrades;
    std::string _errand = "idle";
    std::vector<Step> _steps;
    std::size_t _step = 0;
    bool _stepStarted = false;
    double _stepEnd = 0.0;
    double _stepBegan = 0.0;
    double _upgradesResumeAt = 0.0;
    std::vector<Platform::Vector3> _route;
    std::size_t _corner = 0;
    double _nextChoice = 0.0;
    int _started = 0;
    int _abandoned = 0;
    std::string _lastAbandoned;
};

} // namespace Brackwell::Dockmere::Game
