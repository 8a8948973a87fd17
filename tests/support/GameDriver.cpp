#include "tests/support/GameDriver.hpp"

namespace Brackwell::Dockmere::Testing {

namespace {

std::filesystem::path TestDataDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "dockmere-driver-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
    if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    return std::filesystem::temp_directory_path() / name;
}

Game::GameSessionSettings FreshSettings() {
    Game::GameSessionSettings settings;
    settings.Project.PersistentDataPath = TestDataDir();
    std::filesystem::remove_all(settings.Project.PersistentDataPath);
    return settings;
}

} // namespace

GameDriver::GameDriver() : GameDriver(FreshSettings()) { _ownsDataDir = true; }

GameDriver::GameDriver(Game::GameSessionSettings settings) : _play(std::move(settings)) {}

GameDriver::~GameDriver() {
    _play.Reset();
    if (_ownsDataDir) std::filesystem::remove_all(DataDir());
}

} // namespace Brackwell::Dockmere::Testing
