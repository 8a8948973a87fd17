// The headless game driver the whole-game tests share: it boots the real
// content through a game session and plays it as a player would, through the
// game's one pointer device (a tap on a UI button found by its object path, a
// held drag on the joystick toward a world point or along a path), waits for
// an analytics event or a condition within a game-time limit, and reads
// counts from the save file. Each step returns an AssertionResult saying
// what did not happen.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/session/GameSession.hpp"
#include "platform/core/Math.hpp"
#include "platform/services/IAnalyticsSdk.hpp"

namespace Brackwell::Platform {
class GameObject;
}

namespace Brackwell::Dockmere::Testing {

// Keeps every report's name and the frame it came in.
class RecordingAnalyticsSdk : public Platform::IAnalyticsSdk {
public:
    struct Report {
        std::string Name;
        std::int64_t Frame = 0;
    };

    void Report(std::string_view name, const Platform::AnalyticsDictionary& params) override;
    void Flush() override {}

    int Count(std::string_view name) const;
    // The first report of that name; null when none came.
    const struct Report* Find(std::string_view name) const;

    // Set by the driver to the running session's frame counter.
    std::function<std::int64_t()> FrameOf;
    // Called with each report's name as it comes.
    std::function<void(const std::string&)> OnReport;
    std::vector<struct Report> Reports;
};

class GameDriver {
public:
    // How long a tap is held, in frames: the event system sees the press
    // in one frame and the release in a later one.
    static constexpr int TapFrames = 2;

    // A fresh data folder under the temporary directory, named after the
    // running test, removed again by the destructor.
    GameDriver();
    // settings.Project.PersistentDataPath is the save folder; the recorder
    // becomes the analytics sink unless the settings name one.
    explicit GameDriver(Game::GameSessionSettings settings);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // Boots a session with the driver's settings (a second Boot after Close
    // is the next launch, on the same save).
    void Boot();
    Game::GameSession& Session() const;
    Platform::Engine& Engine() const { return Session().Engine(); }
    Game::GameSessionSettings& Settings() { return _settings; }
    RecordingAnalyticsSdk& Analytics() const { return *_analytics; }
    const std::filesystem::path& DataDir() const { return _settings.Project.PersistentDataPath; }
    // Closes as a phone does; the session stays readable until the next Boot.
    void Close();

    // Runs the game until cond holds, for at most gameSeconds of game time.
    ::testing::AssertionResult WaitUntil(const std::function<bool()>& cond, double gameSeconds, std::string_view what);
    // Until the analytics report of that name has come count times in total.
    ::testing::AssertionResult WaitForEvent(std::string_view name, double gameSeconds, int count = 1);
    // Until the start-up scene has given way to the gameplay scene; fails at
    // once, with the reason, when the start-up stops.
    ::testing::AssertionResult WaitForGameplay(double gameSeconds = 30);

    // "Root/Child/..." in any loaded scene or the kept objects; null when
    // there is none (or it is inactive and activeOnly).
    Platform::GameObject* Find(std::string_view path, bool activeOnly = true) const;

    // A tap at the centre of the element's screen rect: pressed for
    // TapFrames, then released. Fails when the element is missing, has no
    // screen rect, or something else is on top of it.
    ::testing::AssertionResult PressButton(std::string_view path);

    // Presses the joystick area ("Canvas/Joystick" unless told) at its
    // centre and drags by direction (screen axes, x right, y up; length 1 is
    // full input), then keeps it held until ReleaseJoystick.
    ::testing::AssertionResult HoldJoystick(Platform::Vector2 direction, std::string_view joystick = "Canvas/Joystick");
    // Holds full input in the screen direction that leads from `from` to
    // `to` in the world as the scene's camera sees it.
    ::testing::AssertionResult HoldJoystickToward(const Platform::Vector3& from, const Platform::Vector3& to);
    // Steers through each point in turn (within reach of it), reading where
    // the steered thing is from position, for at most gameSeconds; releases.
    ::testing::AssertionResult SteerAlong(const std::vector<Platform::Vector3>& path,
                                          const std::function<Platform::Vector3()>& position, float reach,
                                          double gameSeconds);
    void ReleaseJoystick();

    // The save file as written by the last pause or quit; null JSON when
    // there is none.
    nlohmann::json ReadSave() const;
    // The saved "Value" of the record of that persistence id (by name);
    // nullopt when the save has none.
    std::optional<long long> SavedCount(std::string_view persistenceId) const;

private:
    // The screen direction of a world direction, as the camera sees it.
    Platform::Vector2 ScreenDirectionOf(const Platform::Vector3& worldDirection) const;

    Game::GameSessionSettings _settings;
    std::shared_ptr<RecordingAnalyticsSdk> _analytics;
    std::unique_ptr<Game::GameSession> _session;
    bool _ownsDataDir = false;
    Platform::Vector2 _joystickCentre{0.0f, 0.0f};
    float _joystickPixelsForFullInput = 0.0f;
};

} // namespace Brackwell::Dockmere::Testing
