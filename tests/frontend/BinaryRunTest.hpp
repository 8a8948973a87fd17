// A fixture for tests that run the real dockmere binary: a folder of the
// test's own (removed afterwards) and a run of the binary with its output and
// errors captured together.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#ifndef DOCKMERE_BINARY
#error "DOCKMERE_BINARY must name the dockmere executable"
#endif

namespace Brackwell::Frontend::Testing {

struct RunResult {
    int ExitCode = -1;
    std::string Output;
};

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class BinaryRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  ("dockmere_run_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(_folder, ec);
    }

    // Runs dockmere with the arguments (already quoted), output and errors
    // captured together. Mesa's drivers free some blocks only after they are
    // unloaded, which a leak check in a process that opened GL reports as
    // leaks of an unknown module; so runs that may draw skip it.
    RunResult RunDockmere(const std::string& args, bool skipLeakCheck) const {
        const std::filesystem::path log = _folder / "output.txt";
        const std::string command = std::string(skipLeakCheck ? "ASAN_OPTIONS=detect_leaks=0 " : "") +
                                    "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                    std::string(DOCKMERE_BINARY) + "' " + args + " >'" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        RunResult run;
        run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.Output = ReadAll(log);
        return run;
    }

    std::filesystem::path _folder;
};

} // namespace Brackwell::Frontend::Testing
