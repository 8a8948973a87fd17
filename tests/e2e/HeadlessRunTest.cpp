// The real dockmere binary run headless as a player would run it: an idle
// ten-minute run of the shipped harbour logs no error, and the shipped play
// script reaches the first flight and the first unlock, and the shipped
// whole-game script plays through its restarts. Each prints the run's
// summary counts.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#ifndef DOCKMERE_BINARY
#error "DOCKMERE_BINARY must name the dockmere executable"
#endif

namespace {

struct RunResult {
    int ExitCode = -1;
    std::string Output;
    std::string Errors;
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The number after "name: " on a line of its own; nullopt when no line says it.
std::optional<long long> SummaryValue(const std::string& output, const std::string& name) {
    std::smatch match;
    if (!std::regex_search(output, match, std::regex("(^|\n)" + name + ": (-?[0-9]+)\n"))) return std::nullopt;
    return std::stoll(match[2].str());
}

class HeadlessRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        Folder = std::filesystem::temp_directory_path() /
                 ("dockmere_headless_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(Folder);
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(Folder, ec);
    }

    // Runs the binary on a fresh data folder and the shipped content.
    RunResult RunDockmere(const std::string& args) const {
        const std::filesystem::path out = Folder / "out.txt";
        const std::filesystem::path err = Folder / "err.txt";
        const std::string content = std::string(DOCKMERE_SOURCE_DIR) + "/content";
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + std::string(DOCKMERE_BINARY) +
                                    "' --headless --content '" + content + "' --data-dir '" + (Folder / "data").string() +
                                    "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        RunResult run;
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.Output = ReadAll(out);
        run.Errors = ReadAll(err);
        return run;
    }

    static void ExpectNoErrorLine(const RunResult& run) {
        std::istringstream lines(run.Errors);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_NE(line.rfind("error:", 0), 0u) << "logged: " << line;
        }
    }

    std::filesystem::path Folder;
};

TEST_F(HeadlessRunTest, AnIdleTenMinutesOfGameTimeLogsNoErrorAndPrintsTheSummary) {
    const RunResult run = RunDockmere("--seconds 600");
    ASSERT_EQ(run.ExitCode, 0) << run.Output << run.Errors;
    ExpectNoErrorLine(run);
    // --seconds counts game time, at 30 frames a game second.
    const auto frames = SummaryValue(run.Output, "frames");
    ASSERT_TRUE(frames) << run.Output;
    EXPECT_GE(*frames, 600 * 30 - 1) << "the whole span of game time ran";
    EXPECT_TRUE(SummaryValue(run.Output, "passengers served")) << run.Output;
    // Nobody launches a plane or pays for a spot.
    EXPECT_EQ(SummaryValue(run.Output, "flights completed"), 0) << run.Output;
    EXPECT_EQ(SummaryValue(run.Output, "unlocks opened"), 0) << run.Output;
}

TEST_F(HeadlessRunTest, TheShippedPlayScriptReachesTheFirstFlightAndTheFirstUnlock) {
    const RunResult run = RunDockmere("--script '" + std::string(DOCKMERE_SOURCE_DIR) + "/content/scripts/FirstFlight.json'");
    ASSERT_EQ(run.ExitCode, 0) << run.Output << run.Errors;
    ExpectNoErrorLine(run);
    const auto served = SummaryValue(run.Output, "passengers served");
    const auto flights = SummaryValue(run.Output, "flights completed");
    const auto unlocks = SummaryValue(run.Output, "unlocks opened");
    ASSERT_TRUE(served && flights && unlocks) << run.Output;
    EXPECT_GE(*served, 1);
    EXPECT_GE(*flights, 1);
    EXPECT_GE(*unlocks, 1);
}

TEST_F(HeadlessRunTest, TheShippedWholeGameScriptPlaysThroughItsRestarts) {
    const RunResult run = RunDockmere("--script '" + std::string(DOCKMERE_SOURCE_DIR) + "/content/scripts/WholeGame.json'");
    ASSERT_EQ(run.ExitCode, 0) << run.Output << run.Errors;
    ExpectNoErrorLine(run);
    EXPECT_NE(run.Output.find("Restart (30 s): done"), std::string::npos) << run.Output;
    // The summary counts the last launch only, which opens nothing again.
    EXPECT_EQ(SummaryValue(run.Output, "unlocks opened"), 0) << run.Output;
    // The run ends with money left over from what it added.
    std::smatch wallet;
    ASSERT_TRUE(std::regex_search(run.Output, wallet, std::regex("\nwallet: Money ([0-9]+)"))) << run.Output;
    EXPECT_GT(std::stoll(wallet[1].str()), 0);
    const std::string save = ReadAll(Folder / "data" / "Save.json");
    EXPECT_NE(save.find("\"WasUnlockedOnce\": true"), std::string::npos) << "the save holds the opened spots";
}

} // namespace
