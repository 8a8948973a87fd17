// Runs the real dockmere binary at its edges: a content copy with a damaged or
// missing file, folders that do not work, and SIGTERM/SIGINT in every mode,
// which must close the game as a phone does and leave the save written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/frontend/BinaryRunTest.hpp"

#ifndef DOCKMERE_SOURCE_DIR
#error "DOCKMERE_SOURCE_DIR must name the source folder"
#endif

namespace {

namespace fs = std::filesystem;

using Brackwell::Frontend::Testing::ReadAll;
using Brackwell::Frontend::Testing::RunResult;

// Counts matches without overlap, because each search resumes just past the last match: "aaaa"
// holds "aa" twice, not three times. The part must not be empty, as the search would then never
// move on.
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

class RunnerEdgesTest : public Brackwell::Frontend::Testing::BinaryRunTest {
protected:
    fs::path Data() const { return _folder / "data"; }

    // A copy of the shipped content to damage.
    fs::path CopyContent() const {
        const fs::path copy = _folder / "content";
        // The old copy goes first: the damage of the case before must not carry over, and a plain
        // recursive copy fails on files that already exist.
        fs::remove_all(copy);
        fs::copy(fs::path(DOCKMERE_SOURCE_DIR) / "content", copy, fs::copy_options::recursive);
        return copy;
    }

    // The game may draw in any mode these tests run.
    RunResult Dockmere(const std::string& args) const { return RunDockmere(args, true); }
};

TEST_F(RunnerEdgesTest, AStartUpThatCannotFinishSaysWhyOnceAndExitsNonZero) {
    struct Case {
        const char* What;
        void (*Damage)(const fs::path& content);
        const char* Mentions;
    } cases[] = {
        {"no Configs.json", [](const fs::path& k) { fs::remove(k / "streaming" / "Configs.json"); }, "Configs.json"},
        {"a typo in a scene field",
         [](const fs::path& k) {
             const fs::path scene = k / "scenes" / "Gameplay.json";
             std::string text = ReadAll(scene);
             const std::size_t at = text.find("\"VerticalFov\"");
             ASSERT_NE(at, std::string::npos);
             // Thirteen characters are replaced, the eleven letters of VerticalFov and its two
             // quotes, so the JSON stays well formed and just the field name is wrong.
             text.replace(at, 13, "\"VerticalFoov\"");
             // The temporary stream is closed at the end of this statement, so the whole text is
             // in the file before dockmere reads it.
             std::ofstream(scene, std::ios::trunc) << text;
         },
         "VerticalFoov"},
        {"a missing sound", [](const fs::path& k) { fs::remove(k / "sounds" / "Cash.wav"); }, "Cash.wav"},
        {"a damaged sound", [](const fs::path& k) { std::ofstream(k / "sounds" / "Cash.wav", std::ios::trunc) << "not a sound"; },
         "Cash.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const fs::path content = CopyContent();
        c.Damage(content);
        for (const std::string& mode :
             {std::string("--headless --seconds 30"),
              "--screenshot '" + (_folder / "shot.png").string() + "' --seconds 30 --window 64x48"}) {
            SCOPED_TRACE(mode);
            // A fresh data folder for each mode keeps files written by the run before out of this
            // one.
            fs::remove_all(Data());
            RunResult run = Dockmere("--data-dir '" + Data().string() + "' --content '" + content.string() + "' " + mode);
            EXPECT_EQ(run.ExitCode, 1) << run.Output;
            // For the typo case the text looked for is the misspelt field, so the error has to
            // quote what it found. Counting rather than searching catches a reason that is printed
            // twice.
            EXPECT_EQ(Occurrences(run.Output, c.Mentions), 1) << "the error names the file, once: " << run.Output;
            EXPECT_EQ(run.Output.find("wallet:"), std::string::npos) << run.Output;
        }
    }
}

TEST_F(RunnerEdgesTest, FoldersThatCannotWorkAreRefusedWithWhatWasTried) {
    const fs::path missing = _folder / "no-such-content";
    // A well-formed option whose folder is missing ends with 1, while an option with a bad value
    // ends with 2.
    struct Case {
        std::string Args;
        int ExitCode;
        std::vector<std::string> Mentions;
    } cases[] = {
        {"--headless --content '" + missing.string() + "'", 1, {missing.string(), "--content"}},
        {"--headless --data-dir ''", 2, {"--data-dir", "folder"}},
        {"--headless --content ''", 2, {"--content", "folder"}},
    };
    for (const auto& c : cases) {
        RunResult run = Dockmere(c.Args);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << c.Args << ": " << run.Output;
        for (const std::string& part : c.Mentions) {
            EXPECT_NE(run.Output.find(part), std::string::npos) << c.Args << " names " << part << ": " << run.Output;
        }
        EXPECT_EQ(run.Output.find("wallet:"), std::string::npos) << c.Args << ": " << run.Output;
    }
}

// Starts dockmere in the background on the test's data folder, waits for the
// gameplay scene's "game_start" report, then sends the signal.
TEST_F(RunnerEdgesTest, SigtermAndSigintCloseEveryModeAsAPhoneDoesAndTheSaveIsWritten) {
    // Ten million seconds is the longest run the --seconds option accepts, and the window case is
    // given no limit, so it is the signal that has to end each run.
    struct Case {
        const char* What;
        std::vector<std::string> Args;
        int Signal;
    } cases[] = {
        {"headless, SIGTERM", {"--headless", "--seconds", "10000000"}, SIGTERM},
        {"headless, SIGINT", {"--headless", "--seconds", "10000000"}, SIGINT},
        {"window, SIGTERM", {"--window", "64x48"}, SIGTERM},
        {"screenshot, SIGINT", {"--screenshot", "", "--seconds", "10000000", "--window", "64x48"}, SIGINT},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.What);
        fs::remove_all(Data());
        const fs::path shot = _folder / "shot.png";
        std::vector<std::string> args = {DOCKMERE_BINARY, "--data-dir", Data().string()};
        // The screenshot path depends on the fixture's folder and so is not in the table; an empty
        // entry marks its place.
        for (std::string arg : c.Args) args.push_back(arg.empty() ? shot.string() : arg);
        const fs::path log = _folder / "output.txt";

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // From here to execv the child sets up its output and environment, then becomes dockmere.
        // If execv fails, _exit ends the child with 127 without running the test program's exit
        // handlers or flushing its copied buffers.
        if (child == 0) {
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
            ::setenv("SDL_AUDIODRIVER", "dummy", 1);
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            // execv wants a null-terminated array of writable strings. The pointers lead into
            // args, which must stay unchanged until the call.
            std::vector<char*> argv;
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }

        const fs::path analytics = Data() / "analytics.jsonl";
        bool gameplay = false;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!gameplay && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // The data folder was removed above, so a game_start found here comes from this run.
            gameplay = ReadAll(analytics).find("game_start") != std::string::npos;
            int ignored = 0;
            // WNOHANG makes this a look without waiting: a child that has already ended stops the
            // polling at once rather than after the full two minutes.
            if (::waitpid(child, &ignored, WNOHANG) == child) break;
        }
        EXPECT_TRUE(gameplay) << "the gameplay scene came up: " << ReadAll(log);
        // The start-up writes a first save; taken away, only the close can
        // bring it back.
        fs::remove(Data() / "Save.json");
        ::kill(child, c.Signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // WIFEXITED is true when the process ended by exiting; the default action of either signal
        // would make it false.
        EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not by the game closing: " << ReadAll(log);
        EXPECT_TRUE(fs::exists(Data() / "Save.json")) << "the close saved the game: " << ReadAll(log);
    }
}

} // namespace
