// The dockmere executable: parses options, runs the game headless for now.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/FrameLoop.hpp"

namespace {

void PrintHelp() {
    std::puts(
        "usage: dockmere [options]\n"
        "  --headless        run without a window\n"
        "  --seconds N       stop after N seconds of game time\n"
        "  --data-dir DIR    folder for the save file and preferences\n"
        "                    (default $XDG_DATA_HOME/dockmere or ~/.local/share/dockmere)\n"
        "  --content DIR     the game's content folder\n"
        "  --help            show this text");
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 5;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "dockmere: %s needs a value\n", argv[i]);
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            PrintHelp();
            return 0;
        } else if (arg == "--seconds") {
            seconds = std::atof(value().c_str());
        } else if (arg == "--data-dir" || arg == "--content") {
            value();
        } else if (arg == "--headless") {
        } else {
            std::fprintf(stderr, "dockmere: unknown option %s (try --help)\n", argv[i]);
            return 2;
        }
    }
    Brackwell::Platform::FrameLoop loop;
    const double dt = 1.0 / 30.0;
    auto start = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    while (loop.GetTime().GameTime() + 1e-9 < seconds) {
        loop.RunFrame(dt);
        ++frames;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("frames %lld, game seconds %.3f, wall seconds %.3f\n", static_cast<long long>(frames),
                loop.GetTime().GameTime(), wall);
    return 0;
}
