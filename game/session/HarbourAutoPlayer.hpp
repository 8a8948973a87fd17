// A scripted player for long headless runs of the shipped harbour (the soak,
// the busy-harbour benchmark): ticked once a frame by a caller that steps
// the game itself, it picks the next errand a player would run and walks it
// through the play driver's joystick. In order: launch a ready flight from
// each open departure area's launch pad, collect each area's reward pile,
// open each crew's carriers' room and hire its first carrier at its
// upgrades screen when the wallet allows, open the kiosk, keep the open
// check-in desks stocked with boarding passes from the printer (the desk
// holding fewest first), and carry area A's luggage to its plane while no
// carrier does. Gate and equipment officers and carriers do the rest.
#pragma once

#include <functional>
#include <memory>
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
        // Walk: to the object at Path (its position when the errand starts).
        // Wait: until Done, standing still. Press: a tap on the UI element.
        enum class Kind { Walk, Wait, Press } Action = Kind::Wait;
        std::string Path;
        float Reach = 0.4f;
        std::function<bool()> Done;
        double Seconds = 10.0;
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
    int Carried(std::string_view product) const;
    int Capacity() const;

    PlayDriver& _driver;
    std::shared_ptr<Gameplay::Player::IPlayerCharacterService> _player;
    std::string _errand = "idle";
    std::vector<Step> _steps;
    std::size_t _step = 0;
    bool _stepStarted = false;
    double _stepEnd = 0.0;
    std::vector<Platform::Vector3> _route;
    std::size_t _corner = 0;
    double _nextChoice = 0.0;
    int _started = 0;
    int _abandoned = 0;
    std::string _lastAbandoned;
};

} // namespace Brackwell::Dockmere::Game
