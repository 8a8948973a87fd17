/*
 * Whole-game tests run on a play driver whose save folder is named after the process, the random
 * seed and the running test. The default constructor empties that folder before use and marks it
 * as owned, and the destructor removes it only then; a folder named by the caller's settings is
 * left in place. The lookups read the live session and turn a missing object or currency into a
 * plain value.
 */
#include "tests/support/GameDriver.hpp"

#include <unistd.h>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "shell/startup/ProjectContext.hpp"

namespace Brackwell::Dockmere::Testing {

namespace {

std::filesystem::path TestDataDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two test runs on one machine (two checkouts, say)
    // out of each other's folders.
    std::string name = "dockmere-driver-" + std::to_string(::getpid()) + "-" +
                       std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    // Outside a running test there is no test info, and the name ends with the seed.
    if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
    // Parameterised tests have slashes in their names, which would otherwise turn the one folder
    // into nested ones.
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return std::filesystem::temp_directory_path() / name;
}

Game::GameSessionSettings FreshSettings() {
    Game::GameSessionSettings settings;
    settings.Project.PersistentDataPath = TestDataDir();
    // An earlier run may have left a folder of the same name, and its save must not be loaded.
    std::filesystem::remove_all(settings.Project.PersistentDataPath);
    return settings;
}

} // namespace

// The flag can be set only in the body, since a delegating constructor takes no member
// initialisers.
GameDriver::GameDriver() : GameDriver(FreshSettings()) { _ownsDataDir = true; }

GameDriver::GameDriver(Game::GameSessionSettings settings) : _play(std::move(settings)) {}

bool GameDriver::IsActive(std::string_view path) const {
    Platform::GameObject* object = Find(path, false);
    return object && object->ActiveInHierarchy();
}

Platform::Vector3 GameDriver::PositionOf(std::string_view path) const {
    Platform::GameObject* object = Find(path, false);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value; the test
    // goes on with a zero position.
    EXPECT_NE(object, nullptr) << "no object at \"" << path << "\"";
    return object ? object->GetTransform().Position() : Platform::Vector3{};
}

long long GameDriver::WalletAmount(std::string_view currency) const {
    for (const auto& entry : Session().Wallet())
        if (entry.Currency == currency) return entry.Amount;
    return -1;
}

std::shared_ptr<const Platform::IdAsset> GameDriver::FindIdAsset(std::string_view name) const {
    return Session().Context().Content().Ids().Find(name);
}

GameDriver::~GameDriver() {
    // The play driver is reset before its folder is removed, and DataDir() is still read from it
    // afterwards.
    _play.Reset();
    if (_ownsDataDir) std::filesystem::remove_all(DataDir());
}

} // namespace Brackwell::Dockmere::Testing
