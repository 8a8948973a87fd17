// The dockmere executable: parses options, builds the Engine and runs it
// headless (the window front end comes later).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/Engine.hpp"

namespace {

void PrintHelp() {
    std::puts(
        "usage: dockmere [options]\n"
        "  --headless        run without a window, stepping 1/30 s per frame\n"
        "  --seconds N       stop after N seconds of game time (default 5)\n"
        "  --data-dir DIR    folder for the save file and preferences\n"
        "                    (default $XDG_DATA_HOME/dockmere or ~/.local/share/dockmere)\n"
        "  --content DIR     the game's content folder\n"
        "  --help            show this text");
}

struct Options {
    bool Headless = false;
    double Seconds = 5;
    std::string DataDir;
    std::string ContentDir;
};

// Returns the exit code to stop with, or -1 to run.
int Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesValue = arg == "--seconds" || arg == "--data-dir" || arg == "--content";
        if (takesValue && i + 1 >= argc) {
            std::fprintf(stderr, "dockmere: %s needs a value\n", argv[i]);
            return 2;
        }
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--headless") {
            options.Headless = true;
        } else if (arg == "--seconds") {
            const char* text = argv[++i];
            char* end = nullptr;
            options.Seconds = std::strtod(text, &end);
            if (end == text || *end != '\0' || !(options.Seconds >= 0) || options.Seconds > 1e7) {
                std::fprintf(stderr, "dockmere: --seconds needs a number of seconds, not '%s'\n", text);
                return 2;
            }
        } else if (arg == "--data-dir") {
            options.DataDir = argv[++i];
        } else if (arg == "--content") {
            options.ContentDir = argv[++i];
        } else {
            std::fprintf(stderr, "dockmere: unknown option %s (try --help)\n", argv[i]);
            return 2;
        }
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (int code = Parse(argc, argv, options); code >= 0) return code;
    if (!options.Headless) std::puts("dockmere: the window is not built yet; running headless");

    using Brackwell::Platform::Engine;
    const double dt = 1.0 / 30.0;
    const auto start = std::chrono::steady_clock::now();
    long long frames = 0;
    double gameSeconds = 0;
    {
        Engine engine;
        if (!engine.StartupSceneName().empty()) engine.LoadStartupScene();
        while (engine.GetTime().GameTime() + 1e-9 < options.Seconds && !engine.IsFinished()) {
            engine.Step(dt);
            ++frames;
        }
        gameSeconds = engine.GetTime().GameTime();
        // As a phone does before killing an app: pause (saves get written), then
        // quit. A zero-length frame delivers both and tears everything down
        // without adding game time.
        engine.QueuePause(true);
        engine.QueueQuit();
        engine.Step(0);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("frames %lld, game seconds %.3f, wall seconds %.3f\n", frames, gameSeconds, wall);
    return 0;
}
