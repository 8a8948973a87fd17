// Plays the real game as a player would, through a game session and the
// game's one pointer device: a tap on a UI button found by its object path, a
// held drag on the joystick toward a world point, along a path or to an
// object, standing still, waiting for an analytics event or a condition
// within a game-time limit, and reading counts from the save file. Each step
// returns a DriveResult saying what did not happen. The whole-game tests and
// the headless play scripts both drive the game through it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/session/DriveResult.hpp"
#include "game/session/GameSession.hpp"
#include "game/session/RecordingAnalyticsSdk.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Platform {
class GameObject;
}

namespace Brackwell::Dockmere::Game {

class PlayDriver {
public:
    // How long a tap is held, in frames: the event system sees the press
    // in one frame and the release in a later one.
    static constexpr int TapFrames = 2;

    // settings.Project.PersistentDataPath is the save folder; the recorder
    // becomes the analytics sink unless the settings name one.
    explicit PlayDriver(GameSessionSettings settings);
    ~PlayDriver();
    PlayDriver(const PlayDriver&) = delete;
    PlayDriver& operator=(const PlayDriver&) = delete;

    // Boots a session with the driver's settings (a second Boot after Close
    // is the next launch, on the same save).
    void Boot();
    bool Booted() const { return _session != nullptr; }
    GameSession& Session() const;
    Platform::Engine& Engine() const { return Session().Engine(); }
    GameSessionSettings& Settings() { return _settings; }
    RecordingAnalyticsSdk& Analytics() const { return *_analytics; }
    const std::filesystem::path& DataDir() const { return _settings.Project.PersistentDataPath; }
    // Closes as a phone does; the session stays readable until the next Boot.
    void Close();
    // Drops the session (after Close), so its data folder can go.
    void Reset();
    // Closes as a phone does (the pause writes the save), launches the game
    // again on the same save and waits for the gameplay scene; a launch that
    // throws fails with its reason.
    DriveResult Restart(double gameSeconds = 30);

    // Runs the game until cond holds, for at most gameSeconds of game time.
    DriveResult WaitUntil(const std::function<bool()>& cond, double gameSeconds, std::string_view what);
    // Until the analytics report of that name has come count times in total.
    DriveResult WaitForEvent(std::string_view name, double gameSeconds, int count = 1);
    // Until the start-up scene has given way to the gameplay scene; fails at
    // once, with the reason, when the start-up stops.
    DriveResult WaitForGameplay(double gameSeconds = 30);

    // "Root/Child/..." in any loaded scene or the kept objects; null when
    // there is none (or it is inactive and activeOnly).
    Platform::GameObject* Find(std::string_view path, bool activeOnly = true) const;

    // A tap at the centre of the element: pressed for TapFrames, then
    // released. The element is a UI rect (on a canvas covering the screen, or
    // on a world-space canvas, whose centre the game camera projects), or an
    // object with a collider (its shape's centre). Fails when the element is
    // missing, is not on the screen, or something else is on top of it.
    DriveResult PressButton(std::string_view path);

    // Presses the joystick area ("Canvas/Joystick" unless told) at its
    // centre and drags by direction (screen axes, x right, y up; length 1 is
    // full input), then keeps it held until ReleaseJoystick.
    DriveResult HoldJoystick(Platform::Vector2 direction, std::string_view joystick = "Canvas/Joystick");
    // Holds full input in the screen direction that leads from `from` to
    // `to` in the world as the scene's camera sees it.
    DriveResult HoldJoystickToward(const Platform::Vector3& from, const Platform::Vector3& to);
    // Steers through each point in turn (within reach of it), reading where
    // the steered thing is from position, for at most gameSeconds; releases.
    DriveResult SteerAlong(const std::vector<Platform::Vector3>& path, const std::function<Platform::Vector3()>& position,
                           float reach, double gameSeconds);
    void ReleaseJoystick();
    // The same without running a frame, for a caller that steps the game
    // itself (a scripted player ticked once a frame): the first call presses
    // the joystick, later ones drag it toward `to`; letting go releases it.
    DriveResult AimJoystickToward(const Platform::Vector3& from, const Platform::Vector3& to);
    void LetGoOfJoystick();

    // The player character's position; nullopt before it is spawned.
    std::optional<Platform::Vector3> PlayerPosition() const;
    // Walks the player to within reach of the object at that path, along
    // the navigation mesh's path when there is one (else straight at it),
    // for at most gameSeconds.
    DriveResult WalkTo(std::string_view path, float reach, double gameSeconds);
    // Lets go of the joystick and runs the game for that many game seconds.
    DriveResult StandStill(double gameSeconds);

    // Adds amount (which may be negative, down to an empty wallet) to the
    // wallet's currency of that name: whole-game runs stand in for flights
    // they do not play this way. Fails for an unknown currency or before the
    // wallet is loaded.
    DriveResult AddToWallet(std::string_view currency, long long amount);

    // The save file as written by the last pause or quit; null JSON when
    // there is none.
    nlohmann::json ReadSave() const;
    // The saved "Value" of the record of that persistence id (by name);
    // nullopt when the save has none.
    std::optional<long long> SavedCount(std::string_view persistenceId) const;

private:
    // Holds the joystick dragged by direction; runs the frames the press and
    // the drag need when runFrames.
    DriveResult MoveJoystick(Platform::Vector2 direction, std::string_view joystick, bool runFrames);
    // The screen direction of a world direction, as the camera sees it.
    Platform::Vector2 ScreenDirectionOf(const Platform::Vector3& worldDirection) const;

    GameSessionSettings _settings;
    std::shared_ptr<RecordingAnalyticsSdk> _analytics;
    std::unique_ptr<GameSession> _session;
    Platform::Vector2 _joystickCentre{0.0f, 0.0f};
    float _joystickPixelsForFullInput = 0.0f;
};

} // namespace Brackwell::Dockmere::Game
