// Runs the real dockmere binary offscreen and checks what it writes and how it
// answers bad command lines.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#ifndef DOCKMERE_BINARY
#error "DOCKMERE_BINARY must name the dockmere executable"
#endif

#include "tests/frontend/BinaryRunTest.hpp"

namespace {

namespace fs = std::filesystem;

using Brackwell::Frontend::Testing::RunResult;

class ScreenshotModeTest : public Brackwell::Frontend::Testing::BinaryRunTest {
protected:
    // Runs dockmere with the arguments (already quoted as needed), its data
    // folder inside the test's folder; runs that draw skip the leak check
    // (the in-process render tests keep it, with the drivers pinned).
    RunResult Dockmere(const std::string& args, bool draws = false) const {
        return RunDockmere("--data-dir '" + (_folder / "data").string() + "' " + args, draws);
    }
};

struct Picture {
    int Width = 0, Height = 0;
    // The deleter is stbi_image_free, so the pixels go back to the library that allocated them. A
    // picture that failed to load holds null.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> Pixels{nullptr, &stbi_image_free};

    // Pixels lie row by row from the top left, four bytes each: in a picture 320 wide, (160, 230)
    // starts at byte (230 * 320 + 160) * 4 = 295040. Nothing is checked here, so the picture must
    // have loaded and x and y must lie inside it.
    glm::u8vec3 At(int x, int y) const {
        const stbi_uc* p = Pixels.get() + (std::size_t(y) * Width + x) * 4;
        return {p[0], p[1], p[2]};
    }
};

// Asks for four channels whatever the file holds, which is what At counts on. A file that cannot
// be read gives null Pixels, so callers check them first.
Picture Load(const fs::path& path) {
    Picture picture;
    int channels = 0;
    picture.Pixels.reset(stbi_load(path.string().c_str(), &picture.Width, &picture.Height, &channels, 4));
    return picture;
}

std::string Describe(glm::u8vec3 p) {
    return "rgb(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

// The harbour's colours as lit from above: sand, teal sea, red marker.
bool Sandy(glm::u8vec3 p) { return p.r > 180 && p.g > 160 && p.r > p.b + 50; }
// The differences between channels matter as much as the levels: a light grey is bright in both
// blue and green but fails, since its red is no lower.
bool Sea(glm::u8vec3 p) { return p.b > 110 && p.g > 110 && p.b > p.r + 60 && p.g > p.r + 60; }
bool Reddish(glm::u8vec3 p) { return p.r > 120 && p.r > p.g + 60 && p.r > p.b + 60; }
// The green band, 81 to 149, keeps out deep reds with little green and yellows with a lot.
bool PlayerOrange(glm::u8vec3 p) { return p.r > 170 && p.g > 80 && p.g < 150 && p.b < 70; }
// The upper limit on red keeps wood apart from sand, which needs more than 180.
bool Wooden(glm::u8vec3 p) { return p.r > 90 && p.r < 180 && p.r > p.g + 20 && p.g > p.b + 15; }

TEST_F(ScreenshotModeTest, WritesTheLastFrameOfTheHarbour) {
    const fs::path shot = _folder / "shots" / "harbour.png";
    RunResult run = Dockmere("--screenshot '" + shot.string() + "' --seconds 1 --window 320x240", true);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    Picture picture = Load(shot);
    ASSERT_TRUE(picture.Pixels) << "PNG does not decode: " << stbi_failure_reason();
    EXPECT_EQ(picture.Width, 320);
    EXPECT_EQ(picture.Height, 240);

    // Not blank: count colours, coarsely, so anti-aliasing does not inflate it.
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < picture.Height; y += 2) {
        for (int x = 0; x < picture.Width; x += 2) {
            glm::u8vec3 p = picture.At(x, y);
            // Dividing by 32 leaves 8 steps per channel, so 200 and 210 both count as 6 and near
            // shades fall together.
            colours.insert({p.r / 32, p.g / 32, p.b / 32});
        }
    }
    EXPECT_GE(colours.size(), 3u) << "the picture is (nearly) one colour";

    // The pixel positions belong to a 320x240 window and to this scene's layout; a change to the
    // camera, the piers or the on-screen buttons may need new ones.
    struct Probe {
        glm::ivec2 At;
        bool (*Expected)(glm::u8vec3);
        const char* What;
    } probes[] = {
        {{160, 230}, Sandy, "ground in front of the camera, bottom centre"},
        {{10, 230}, Sandy, "ground, bottom left"},
        {{160, 10}, Sea, "water beyond the shore, top centre"},
        {{160, 96}, Reddish, "the marker at the origin, beyond the player"},
        {{159, 113}, PlayerOrange, "the player standing on the quay in front of the camera"},
        {{30, 95}, Wooden, "the west pier reaching into the water, below the money counter"},
        {{290, 95}, Wooden, "the east pier reaching into the water, below the settings button"},
    };
    for (const auto& probe : probes) {
        glm::u8vec3 p = picture.At(probe.At.x, probe.At.y);
        EXPECT_TRUE(probe.Expected(p)) << probe.What << ": " << Describe(p);
    }
    // The suffix is appended to a copy of the path, giving harbour.png.partial; no such file may
    // be left beside the finished picture.
    EXPECT_FALSE(fs::exists(fs::path(shot) += ".partial"));
}

TEST_F(ScreenshotModeTest, AnUnwritableFileIsRefusedBeforeTheRun) {
    { std::ofstream(_folder / "file") << "x"; }
    fs::create_directories(_folder / "folder.png");
    // The first path runs through a plain file as if it were a folder, and the second names an
    // existing folder, so neither can be opened for writing.
    for (const fs::path& shot : {_folder / "file" / "shot.png", _folder / "folder.png"}) {
        RunResult run = Dockmere("--screenshot '" + shot.string() + "' --seconds 1000 --window 64x48", true);
        EXPECT_EQ(run.ExitCode, 2) << run.Output;
        EXPECT_NE(run.Output.find(shot.string()), std::string::npos) << "the error names the file: " << run.Output;
        EXPECT_FALSE(fs::exists(_folder / "data")) << "refused before the game started: " << run.Output;
    }
}

TEST_F(ScreenshotModeTest, BadCommandLinesAreRefusedWithAReason) {
    // Mentions are parts of the program's messages and must follow any change in their wording.
    // 1e8 is a number, 100000000, but lies above the limit of 10000000, so it is refused for its
    // range.
    struct Case {
        const char* Args;
        const char* Mentions;
    } cases[] = {
        {"--window 0x480", "--window"},
        {"--window 640", "--window"},
        {"--window 640x480x2", "--window"},
        {"--window", "needs a value"},
        {"--seconds -1 --headless", "--seconds needs a number of seconds from 0 to 10000000, not '-1'"},
        {"--seconds 1e8 --headless", "from 0 to 10000000"},
        {"--screenshot", "needs a value"},
        {"--headless --screenshot x.png", "cannot be combined"},
        {"--fly", "unknown option"},
        {"--headless --ads real", "--ads needs demo or none"},
        {"--headless --ads", "needs a value"},
    };
    for (const auto& c : cases) {
        RunResult run = Dockmere(c.Args);
        EXPECT_EQ(run.ExitCode, 2) << c.Args << ": " << run.Output;
        EXPECT_NE(run.Output.find(c.Mentions), std::string::npos) << c.Args << ": " << run.Output;
    }
}

TEST_F(ScreenshotModeTest, WindowWithAChosenDriverRunsForItsSecondsThenQuits) {
    // The driver is named explicitly, so the window mode runs, unseen.
    RunResult run = Dockmere("--seconds 0.2 --window 64x48", true);
    EXPECT_EQ(run.ExitCode, 0) << run.Output;
    RunResult help = Dockmere("--help");
    EXPECT_EQ(help.ExitCode, 0);
    // The help text must show each option in this exact form, together with its value where it
    // takes one.
    for (const char* option : {"--window WxH", "--screenshot FILE", "--seconds N", "--headless", "--ads demo|none"}) {
        EXPECT_NE(help.Output.find(option), std::string::npos) << option;
    }
}

TEST_F(ScreenshotModeTest, TheStartUpScreenShowsItsProgressBarPartlyFilled) {
    // A few frames in, the start-up is part way: the bar's fill covers its left
    // end only, over the dark track, under the title, on the start-up backdrop.
    const fs::path shot = _folder / "startup.png";
    // The run length decides how far the bar has got, so it is tied to the probes below: a longer
    // run could fill the right end or leave the start-up screen.
    RunResult run = Dockmere("--screenshot '" + shot.string() + "' --seconds 0.15 --window 1280x720", true);
    ASSERT_EQ(run.ExitCode, 0) << run.Output;
    Picture picture = Load(shot);
    ASSERT_TRUE(picture.Pixels) << "PNG does not decode: " << stbi_failure_reason();
    auto golden = [](glm::u8vec3 p) { return p.r > 200 && p.g > 150 && p.b < 100; };
    auto dark = [](glm::u8vec3 p) { return p.r < 40 && p.g < 40 && p.b < 50; };
    auto backdrop = [](glm::u8vec3 p) { return p.b > p.r + 40 && p.b > 60 && p.b < 140; };
    struct Probe {
        glm::ivec2 At;
        std::function<bool(glm::u8vec3)> Expected;
        const char* What;
    } probes[] = {
        {{350, 420}, golden, "the bar's fill at its left end"},
        {{900, 420}, dark, "the bar's empty track at its right end"},
        {{100, 100}, backdrop, "the start-up backdrop"},
    };
    for (const auto& probe : probes) {
        glm::u8vec3 p = picture.At(probe.At.x, probe.At.y);
        EXPECT_TRUE(probe.Expected(p)) << probe.What << ": " << Describe(p);
    }
    // Counts near-white pixels on one row through the title, over the middle 320 of 1280 columns.
    // More than ten are needed, so a few stray bright pixels do not pass for text.
    int bright = 0;
    for (int x = 480; x < 800; ++x) {
        glm::u8vec3 p = picture.At(x, 240);
        bright += p.r > 200 && p.g > 200 && p.b > 200;
    }
    EXPECT_GT(bright, 10) << "the title text is missing";
}

} // namespace
