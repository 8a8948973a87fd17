// Runs the real dockmere binary offscreen into the gameplay scene and checks
// that its heads-up display is drawn over the harbour: the money counter's
// panel, its coin and amount and the settings cog at the top of the picture,
// scaled from the 1280x720 layout to the window, the tutorial hand, and the
// player's soft shadow on the quay.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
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

    // A 640x360 window (half the layout's 1280x720) after 3 s of game time;
    // the leak scan is off for the drawing run (Mesa frees some blocks only
    // when unloaded).
    // Eight seconds: the tutorial's first camera flight to the check-in desk
    // has handed the camera back to the player by then.
    Shot TakeShot(std::string& output) const {
        const fs::path shot = _folder / "hud.png";
        const fs::path log = _folder / "output.txt";
        const std::string command = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                    std::string(DOCKMERE_BINARY) + "' --data-dir '" + (_folder / "data").string() +
                                    "' --screenshot '" + shot.string() + "' --seconds 8 --window 640x360 >'" +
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

TEST_F(HudScreenshotTest, TheScaledHudAndTheTutorialHandAreDrawnOverTheHarbour) {
    std::string output;
    Shot shot = TakeShot(output);
    ASSERT_TRUE(shot.Pixels) << "no picture: " << output;
    ASSERT_EQ(shot.Width, 640);
    ASSERT_EQ(shot.Height, 360);

    // At half scale the counter spans x 10..120, y 10..50 from the top left;
    // its panel is dark blue and its amount white. Its coin (centre 32, 30,
    // 30 px across) is gold with a darker mark, not a white square.
    const glm::ivec3 panel = shot.At(115, 46);
    EXPECT_TRUE(Near(panel, {20, 41, 71})) << "counter panel at (115, 46): " << Describe(panel);
    const glm::ivec3 coin = shot.At(26, 30);
    EXPECT_TRUE(Near(coin, {250, 204, 56}, 40)) << "coin at (26, 30): " << Describe(coin);
    const glm::ivec3 coinMark = shot.At(32, 30);
    EXPECT_TRUE(Near(coinMark, {137, 112, 31}, 40)) << "the coin's darker mark at (32, 30): " << Describe(coinMark);
    const glm::ivec3 coinCorner = shot.At(19, 17);
    EXPECT_TRUE(Near(coinCorner, panel)) << "the icon rect's corner shows the panel: " << Describe(coinCorner);

    int white = 0;
    for (int y = 20; y < 40; ++y)
        for (int x = 52; x < 115; ++x)
            if (const glm::ivec3 p = shot.At(x, y); p.r > 200 && p.g > 200 && p.b > 200) ++white;
    EXPECT_GT(white, 10) << "the counter's amount is drawn in white on its panel";

    // The settings cog: centre (605, 30), 45 px across; its body is light
    // grey a little off the centre, its hole darker.
    const glm::ivec3 cog = shot.At(605 + 10, 30);
    EXPECT_TRUE(Near(cog, {217, 224, 235})) << "settings cog at (615, 30): " << Describe(cog);
    const glm::ivec3 hole = shot.At(605, 30 - 3);
    EXPECT_FALSE(Near(hole, {217, 224, 235})) << "the cog's hole at (605, 27): " << Describe(hole);

    // The tutorial hand: centre (320, 290), 80 px across, inside the window.
    int hand = 0;
    for (int y = 250; y < 330; ++y)
        for (int x = 280; x < 360; ++x)
            if (const glm::ivec3 p = shot.At(x, y); p.r > 235 && p.g > 235 && p.b > 235) ++hand;
    EXPECT_GT(hand, 300) << "the white hand is drawn at the bottom centre";

    // The player stands at the centre of the picture, his feet about 177
    // rows down; the blob just below them is clearly darker than the quay
    // beside, in the quay's own hue (not the orange body's).
    const glm::ivec3 quay = shot.At(360, 180);
    int darkest = 3 * 255;
    for (int y = 177; y < 188; ++y)
        for (int x = 306; x < 334; ++x)
            if (const glm::ivec3 p = shot.At(x, y); p.r > p.b && p.g * 10 > p.r * 7)
                darkest = std::min(darkest, p.r + p.g + p.b);
    EXPECT_LT(darkest + 90, quay.r + quay.g + quay.b)
        << "a shadow under the player's feet; the quay beside is " << Describe(quay);

    const glm::ivec3 below = shot.At(320, 200);
    EXPECT_FALSE(Near(below, panel)) << "the HUD covers only the top of the picture: " << Describe(below);
}

} // namespace
