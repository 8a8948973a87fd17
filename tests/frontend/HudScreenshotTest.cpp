// Runs the real dockmere binary offscreen into the gameplay scene and checks
// that its heads-up display is drawn over the harbour: the money counter's
// panel, its amount and the settings button at the top of the picture.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

#ifndef DOCKMERE_BINARY
#error "DOCKMERE_BINARY must name the dockmere executable"
#endif

namespace {

namespace fs = std::filesystem;

struct Shot {
    int Width = 0, Height = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> Pixels{nullptr, &stbi_image_free};

    // x from the left, y from the top.
    glm::ivec3 At(int x, int y) const {
        const stbi_uc* p = Pixels.get() + (std::size_t(y) * Width + x) * 4;
        return {p[0], p[1], p[2]};
    }
};

std::string Describe(glm::ivec3 p) {
    return "rgb(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

bool Near(glm::ivec3 p, glm::ivec3 expected, int tolerance = 24) {
    const glm::ivec3 d = glm::abs(p - expected);
    return d.r <= tolerance && d.g <= tolerance && d.b <= tolerance;
}

class HudScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        _folder = fs::temp_directory_path() / ("dockmere_hudshot_" + std::to_string(::getpid()));
        fs::remove_all(_folder);
        fs::create_directories(_folder);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(_folder, ec);
    }

    // A 360x640 portrait window after 3 s of game time; the leak scan is off
    // for the drawing run (Mesa frees some blocks only when unloaded).
    Shot TakeShot(std::string& output) const {
        const fs::path shot = _folder / "hud.png";
        const fs::path log = _folder / "output.txt";
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                    std::string(DOCKMERE_BINARY) + "' --data-dir '" + (_folder / "data").string() +
                                    "' --screenshot '" + shot.string() + "' --seconds 3 --window 360x640 >'" +
                                    log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        output.assign(std::istreambuf_iterator<char>(in), {});
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
        Shot picture;
        int channels = 0;
        picture.Pixels.reset(stbi_load(shot.string().c_str(), &picture.Width, &picture.Height, &channels, 4));
        return picture;
    }

    fs::path _folder;
};

TEST_F(HudScreenshotTest, TheMoneyCounterAndTheSettingsButtonAreDrawnOverTheHarbour) {
    std::string output;
    Shot shot = TakeShot(output);
    ASSERT_TRUE(shot.Pixels) << "no picture: " << output;
    ASSERT_EQ(shot.Width, 360);
    ASSERT_EQ(shot.Height, 640);

    // The counter spans x 20..240, y 20..100 from the top left; its panel is
    // dark blue, its icon gold and its amount white. The button sits at
    // x 245..335 and is light grey.
    const glm::ivec3 panel = shot.At(230, 90);
    EXPECT_TRUE(Near(panel, {20, 41, 71})) << "counter panel at (230, 90): " << Describe(panel);
    const glm::ivec3 icon = shot.At(65, 60);
    EXPECT_TRUE(Near(icon, {250, 204, 56}, 40)) << "counter icon at (65, 60): " << Describe(icon);
    const glm::ivec3 button = shot.At(260, 30);
    EXPECT_TRUE(Near(button, {217, 224, 235})) << "settings button at (260, 30): " << Describe(button);

    int white = 0;
    for (int y = 40; y < 80; ++y)
        for (int x = 105; x < 230; ++x)
            if (const glm::ivec3 p = shot.At(x, y); p.r > 200 && p.g > 200 && p.b > 200) ++white;
    EXPECT_GT(white, 20) << "the counter's amount is drawn in white on its panel";

    const glm::ivec3 below = shot.At(180, 200);
    EXPECT_FALSE(Near(below, panel)) << "the HUD covers only the top of the picture: " << Describe(below);
}

} // namespace
