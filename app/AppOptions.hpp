// The dockmere command line: which mode to run in and its settings.
#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace Brackwell::App {

enum class RunMode { Windowed, Headless, Screenshot };

struct AppOptions {
    RunMode Mode = RunMode::Windowed;
    // Game seconds to run; unset means until the window closes (headless and
    // screenshot runs then take DefaultSeconds).
    std::optional<double> Seconds;
    glm::ivec2 WindowSize{1280, 720};
    std::string ScreenshotPath;
    // A play script to replay headless; empty for none.
    std::string ScriptPath;
    std::string DataDir;
    std::string ContentDir;
    // The stand-in ad network: "demo" (videos that end by themselves) or "none".
    std::string Ads = "demo";

    static constexpr double DefaultSeconds = 5.0;
    double SecondsOrDefault() const { return Seconds.value_or(DefaultSeconds); }
};

const char* HelpText();

// Fills `options` from the arguments. Returns the exit code to stop with (0
// after --help, 2 for bad input, with the reason on stderr), or -1 to run.
// A screenshot file is tried for writing here, before any run.
int ParseArguments(int argc, char** argv, AppOptions& options);

} // namespace Brackwell::App
