/*
 * Turns argv into an AppOptions, or into an exit code with the reason on stderr. The loop takes
 * the arguments left to right and writes each value into the options as it goes, so a refused
 * command line can leave them partly filled. Rules about which options go together wait until the
 * loop has ended, since the options may come in any order. The mode is settled after those rules,
 * and the one check that touches the disk, the trial write for a screenshot, comes last.
 */
#include "app/AppOptions.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace Brackwell::App {

namespace {

constexpr int MaxWindowSide = 16384;
constexpr double MaxSeconds = 1e7;

// Refused at start rather than after the whole run: the folder is made (as
// the screenshot would make it) and a trial file opened and removed.
bool CanWriteScreenshot(const std::filesystem::path& path, std::string& reason) {
    // With an error code passed in, the filesystem calls report failures here instead of throwing.
    // A path that does not exist yet just counts as not being a folder.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        reason = "it is a folder";
        return false;
    }
    // A bare name such as shot.png has an empty parent path, so there is no folder to make.
    if (const auto folder = path.parent_path(); !folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            reason = "its folder cannot be made: " + ec.message();
            return false;
        }
    }
    std::filesystem::path trial = path;
    // Appends to the file name itself, so out/shot.png is tried as out/shot.png.partial and a
    // picture already at the path is left alone.
    trial += ".partial";
    const bool existed = std::filesystem::exists(trial, ec);
    {
        // Append mode creates a missing file but does not truncate one already there. The inner
        // block closes the stream before the removal below.
        std::ofstream out(trial, std::ios::binary | std::ios::app);
        if (!out) {
            reason = "it cannot be written";
            return false;
        }
    }
    // Only a trial file that this call created is removed; one that was there before stays.
    if (!existed) std::filesystem::remove(trial, ec);
    return true;
}

// Reads WIDTHxHEIGHT in two steps: for 1280x720 the first strtol stops at the x and the second
// must stop at the end of the text, so 1280x720p is refused. The size is written only on success,
// so a refused text leaves the caller's value as it was.
bool ParseSize(const char* text, glm::ivec2& size) {
    char* end = nullptr;
    long w = std::strtol(text, &end, 10);
    if (end == text || (*end != 'x' && *end != 'X')) return false;
    const char* rest = end + 1;
    long h = std::strtol(rest, &end, 10);
    if (end == rest || *end != '\0') return false;
    // strtol clamps a number too big for long to the type's limits, which this range check also
    // refuses. Past it both sides fit an int, so the casts below lose nothing.
    if (w < 1 || h < 1 || w > MaxWindowSide || h > MaxWindowSide) return false;
    size = {int(w), int(h)};
    return true;
}

} // namespace

// The defaults are written out by hand: 1280x720 and 5 repeat WindowSize and DefaultSeconds in
// AppOptions, so change them together.
const char* HelpText() {
    return "usage: dockmere [options]\n"
           "  (no mode option)  play in a window\n"
           "  --window WxH      window size in pixels (default 1280x720)\n"
           "  --headless        run without a window, stepping 1/30 s per frame\n"
           "  --screenshot FILE render offscreen, stepping 1/30 s per frame, and write\n"
           "                    the last frame to FILE as a PNG (needs no display)\n"
           "  --script FILE     with --headless: replay the play script FILE (JSON driver\n"
           "                    commands, see content/scripts/) and exit non-zero naming\n"
           "                    the first command that fails\n"
           "  --seconds N       stop after N seconds of game time (default 5 for\n"
           "                    --headless and --screenshot; a window runs until closed)\n"
           "  --data-dir DIR    folder for the save file and preferences\n"
           "                    (default $XDG_DATA_HOME/dockmere or ~/.local/share/dockmere)\n"
           "  --content DIR     the game's content folder\n"
           "  --ads demo|none   rewarded videos that end by themselves (default), or none\n"
           "  --help            show this text";
}

int ParseArguments(int argc, char** argv, AppOptions& options) {
    bool headless = false;
    bool screenshot = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool takesValue = arg == "--seconds" || arg == "--data-dir" || arg == "--content" ||
                                arg == "--window" || arg == "--screenshot" || arg == "--ads" ||
                                arg == "--script";
        // Checked once for every option with a value, so each argv[++i] below stays in range. The
        // next argument is taken whatever it looks like: --data-dir --headless names a folder
        // called --headless.
        if (takesValue && i + 1 >= argc) {
            std::fprintf(stderr, "dockmere: %s needs a value\n", argv[i]);
            return 2;
        }
        if (arg == "--help" || arg == "-h") {
            // Help ends the parsing at once, so later arguments are not looked at, while a bad one
            // before it has already returned 2.
            std::puts(HelpText());
            return 0;
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--seconds") {
            const char* text = argv[++i];
            char* end = nullptr;
            double seconds = std::strtod(text, &end);
            // Written as !(seconds >= 0) because strtod accepts nan, which would slip through
            // seconds < 0. An inf fails the upper limit, and 0 is allowed.
            if (end == text || *end != '\0' || !(seconds >= 0) || seconds > MaxSeconds) {
                std::fprintf(stderr, "dockmere: --seconds needs a number of seconds from 0 to %.0f, not '%s'\n",
                             MaxSeconds, text);
                return 2;
            }
            options.Seconds = seconds;
        } else if (arg == "--window") {
            const char* text = argv[++i];
            if (!ParseSize(text, options.WindowSize)) {
                std::fprintf(stderr, "dockmere: --window needs WIDTHxHEIGHT between 1 and %d, not '%s'\n",
                             MaxWindowSide, text);
                return 2;
            }
        } else if (arg == "--screenshot") {
            screenshot = true;
            options.ScreenshotPath = argv[++i];
            if (options.ScreenshotPath.empty()) {
                std::fprintf(stderr, "dockmere: --screenshot needs a file name\n");
                return 2;
            }
        } else if (arg == "--data-dir" || arg == "--content") {
            // Empty would quietly mean the default folder, which is not what was typed.
            std::string& folder = arg == "--data-dir" ? options.DataDir : options.ContentDir;
            folder = argv[++i];
            if (folder.empty()) {
                // The index has already moved on to the value, so the option's own name is one
                // back.
                std::fprintf(stderr, "dockmere: %s needs a folder name, not an empty one\n", argv[i - 1]);
                return 2;
            }
        } else if (arg == "--script") {
            options.ScriptPath = argv[++i];
            if (options.ScriptPath.empty()) {
                std::fprintf(stderr, "dockmere: --script needs a file name\n");
                return 2;
            }
        } else if (arg == "--ads") {
            const std::string_view mode = argv[++i];
            if (mode != "demo" && mode != "none") {
                std::fprintf(stderr, "dockmere: --ads needs demo or none, not '%s'\n", argv[i]);
                return 2;
            }
            options.Ads = mode;
        } else {
            std::fprintf(stderr, "dockmere: unknown option %s (try --help)\n", argv[i]);
            return 2;
        }
    }
    if (headless && screenshot) {
        std::fprintf(stderr, "dockmere: --headless and --screenshot cannot be combined\n");
        return 2;
    }
    // This also turns away --script with --screenshot, so a script run that gets past here is
    // always headless.
    if (!options.ScriptPath.empty() && !headless) {
        std::fprintf(stderr, "dockmere: --script runs headless; add --headless\n");
        return 2;
    }
    // Tests whether a time was given, not its value, so --seconds 0 is refused here too.
    if (!options.ScriptPath.empty() && options.Seconds) {
        std::fprintf(stderr, "dockmere: --script runs until its last command; --seconds does not apply\n");
        return 2;
    }
    options.Mode = screenshot ? RunMode::Screenshot : headless ? RunMode::Headless : RunMode::Windowed;
    // Left until the other checks have passed, so a command line they refuse makes no folders.
    if (screenshot) {
        if (std::string reason; !CanWriteScreenshot(options.ScreenshotPath, reason)) {
            std::fprintf(stderr, "dockmere: --screenshot %s: %s\n", options.ScreenshotPath.c_str(), reason.c_str());
            return 2;
        }
    }
    return -1;
}

} // namespace Brackwell::App
