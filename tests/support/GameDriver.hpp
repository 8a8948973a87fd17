// The headless game driver the whole-game tests share: the game's play
// driver (game/session/PlayDriver.hpp) on a fresh data folder named after the
// running test, with each step's outcome as a test assertion.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/session/GameSession.hpp"
#include "game/session/PlayDriver.hpp"
#include "game/session/RecordingAnalyticsSdk.hpp"
#include "platform/core/Math.hpp"

namespace Brackwell::Platform {
class GameObject;
class IdAsset;
}

namespace Brackwell::Dockmere::Testing {

using RecordingAnalyticsSdk = Game::RecordingAnalyticsSdk;

class GameDriver {
public:
    static constexpr int TapFrames = Game::PlayDriver::TapFrames;

    // A fresh data folder under the temporary directory, named after the
    // running test, removed again by the destructor.
    GameDriver();
    // settings.Project.PersistentDataPath is the save folder; the recorder
    // becomes the analytics sink unless the settings name one.
    explicit GameDriver(Game::GameSessionSettings settings);
    ~GameDriver();
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;

    // The play driver underneath, for steps that have no wrapper here.
    Game::PlayDriver& Play() { return _play; }

    void Boot() { _play.Boot(); }
    Game::GameSession& Session() const { return _play.Session(); }
    Platform::Engine& Engine() const { return _play.Engine(); }
    Game::GameSessionSettings& Settings() { return _play.Settings(); }
    RecordingAnalyticsSdk& Analytics() const { return _play.Analytics(); }
    const std::filesystem::path& DataDir() const { return _play.DataDir(); }
    void Close() { _play.Close(); }

    ::testing::AssertionResult WaitUntil(const std::function<bool()>& cond, double gameSeconds, std::string_view what) {
        return Assert(_play.WaitUntil(cond, gameSeconds, what));
    }
    ::testing::AssertionResult WaitForEvent(std::string_view name, double gameSeconds, int count = 1) {
        return Assert(_play.WaitForEvent(name, gameSeconds, count));
    }
    ::testing::AssertionResult WaitForGameplay(double gameSeconds = 30) { return Assert(_play.WaitForGameplay(gameSeconds)); }

    Platform::GameObject* Find(std::string_view path, bool activeOnly = true) const { return _play.Find(path, activeOnly); }

    ::testing::AssertionResult PressButton(std::string_view path) { return Assert(_play.PressButton(path)); }
    ::testing::AssertionResult HoldJoystick(Platform::Vector2 direction, std::string_view joystick = "Canvas/Joystick") {
        return Assert(_play.HoldJoystick(direction, joystick));
    }
    ::testing::AssertionResult HoldJoystickToward(const Platform::Vector3& from, const Platform::Vector3& to) {
        return Assert(_play.HoldJoystickToward(from, to));
    }
    ::testing::AssertionResult SteerAlong(const std::vector<Platform::Vector3>& path,
                                          const std::function<Platform::Vector3()>& position, float reach,
                                          double gameSeconds) {
        return Assert(_play.SteerAlong(path, position, reach, gameSeconds));
    }
    void ReleaseJoystick() { _play.ReleaseJoystick(); }
    ::testing::AssertionResult WalkTo(std::string_view path, float reach, double gameSeconds) {
        return Assert(_play.WalkTo(path, reach, gameSeconds));
    }
    ::testing::AssertionResult StandStill(double gameSeconds) { return Assert(_play.StandStill(gameSeconds)); }
    std::optional<Platform::Vector3> PlayerPosition() const { return _play.PlayerPosition(); }

    // Whether an object is at path and active in the hierarchy.
    bool IsActive(std::string_view path) const;
    // The world position of the object at path (active or not); fails the
    // test when there is none.
    Platform::Vector3 PositionOf(std::string_view path) const;
    // The wallet's amount of that currency; -1 when it holds none.
    long long WalletAmount(std::string_view currency) const;
    // The content's id asset of that name, of kind Id; null when there is none.
    template <class Id>
    std::shared_ptr<const Id> IdAsset(std::string_view name) const {
        return std::dynamic_pointer_cast<const Id>(FindIdAsset(name));
    }

    nlohmann::json ReadSave() const { return _play.ReadSave(); }
    std::optional<long long> SavedCount(std::string_view persistenceId) const { return _play.SavedCount(persistenceId); }

    static ::testing::AssertionResult Assert(const Game::DriveResult& result) {
        if (result) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.Message();
    }

private:
    std::shared_ptr<const Platform::IdAsset> FindIdAsset(std::string_view name) const;

    Game::PlayDriver _play;
    bool _ownsDataDir = false;
};

} // namespace Brackwell::Dockmere::Testing
