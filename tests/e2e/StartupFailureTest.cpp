// A start-up that cannot finish (unreadable configs, a bad scene field, a
// missing sound, a level its link check refuses), run headless over a
// damaged copy of the shipped content after a first launch saved some
// money: the start-up stops in its own order, says why on the start-up
// screen and to the session, logs it once, loads no half-built harbour and
// loses nothing saved.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/ui/Text.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/CommonProductsData.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/startup/StartupProgressView.hpp"
#include "tests/support/GameDriver.hpp"

#ifndef DOCKMERE_SOURCE_DIR
#error "DOCKMERE_SOURCE_DIR must name the source folder"
#endif

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere;
using Brackwell::Dockmere::Testing::GameDriver;

// Ceiling in seconds for each wait on a start-up, so one that never settles fails its test instead
// of hanging it.
constexpr double StartupLimit = 60.0;

// Reads through stream-buffer iterators, which keep spaces and line breaks, so a rewritten file
// differs only where it was edited. A file that does not open gives an empty string, which the
// callers' find and ASSERT then report.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Changes the amount in the running session's wallet component and writes no file itself; the test
// reads the saved amount back after Close. It needs a booted session and returns false when no
// currency is named Money or the storage holds no component for it.
bool SetMoney(GameDriver& driver, int amount) {
    auto& project = driver.Session().Context().Project();
    auto data = project.Resolve<Products::CommonProductsData>();
    auto storage = project.Resolve<Products::ICommonProductStorage>();
    for (const auto& currency : data->GetAll()) {
        if (currency.Id()->Name() != "Money") continue;
        std::shared_ptr<Persistence::ProductPersistentComponent> value;
        if (!storage->TryGet(*currency.Id(), value) || !value) return false;
        value->SetValue(amount);
        return true;
    }
    return false;
}

// Gives null when the Startup scene is not loaded, has no Canvas root or holds no progress view,
// so callers check the result before reading a label.
Startup::StartupProgressView* View(Engine& engine) {
    Scene* startup = engine.FindScene("Startup");
    GameObject* canvas = startup ? startup->FindRoot("Canvas") : nullptr;
    return canvas ? canvas->GetComponentInChildren<Startup::StartupProgressView>() : nullptr;
}

TEST(StartupFailureTest, AStartUpThatCannotFinishStopsWithOneReasonOnScreenAndKeepsTheSave) {
    struct Case {
        // Names the case in the trace and also selects the extra check for the wrongly wired
        // level, so the two strings must stay equal.
        const char* What;
        void (*Damage)(const std::filesystem::path& content);
        // Text that both the session's error and the one logged error must contain.
        const char* Mentions;
    } cases[] = {
        {"no Configs.json", [](const std::filesystem::path& k) { std::filesystem::remove(k / "streaming" / "Configs.json"); },
         "Configs.json"},
        {"a typo in a scene field",
         [](const std::filesystem::path& k) {
             const auto scene = k / "scenes" / "Gameplay.json";
             std::string text = ReadAll(scene);
             const std::size_t at = text.find("\"VerticalFov\"");
             // An ASSERT here leaves only this lambda, not the test: the failure is recorded, but
             // the launch that follows still runs.
             ASSERT_NE(at, std::string::npos);
             // 13 is the length of the key with both its quotes: 11 letters and 2 quote marks.
             text.replace(at, 13, "\"VerticalFoov\"");
             // The unnamed stream closes at the end of this statement, so the text is on disk
             // before the next launch reads it.
             std::ofstream(scene, std::ios::trunc) << text;
         },
         "VerticalFoov"},
        // The scene's container cannot be built: the harbour must not start
        // half-wired (a HUD showing 0 beside a wallet of 100).
        {"a missing sound", [](const std::filesystem::path& k) { std::filesystem::remove(k / "sounds" / "Cash.wav"); },
         "Cash.wav"},
        // The level's link check refuses the level: the reason names the
        // file, the object and the field, as the check reports it.
        {"a level wired wrong",
         [](const std::filesystem::path& k) {
             const auto configs = k / "data" / "ConfigsData.json";
             std::string text = ReadAll(configs);
             // Must match the config's text character for character, spacing included; a
             // reformatted file ends at the ASSERT below.
             const std::string printer = "\"Id\": { \"id\": \"PassPrinter\" }, \"Interval\": ";
             const std::size_t at = text.find(printer);
             ASSERT_NE(at, std::string::npos);
             const std::size_t value = at + printer.size();
             // Replaces everything from the value up to the next comma, so an interval of 2.5
             // followed by a comma becomes 0 with the comma kept.
             text.replace(value, text.find(',', value) - value, "0");
             std::ofstream(configs, std::ios::trunc) << text;
         },
         "(PassPrinter): ProductGeneratorConfig.Interval: 0 must be above 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        GameDriver driver;
        // A sibling of the data folder: a data folder named run gets run-content beside it. An
        // ASSERT can end an earlier run before its clean-up, so leftovers are removed before
        // copying.
        const std::filesystem::path content = driver.DataDir().parent_path() / (driver.DataDir().filename().string() + "-content");
        std::filesystem::remove_all(content);
        std::filesystem::copy(std::filesystem::path(DOCKMERE_SOURCE_DIR) / "content", content,
                              std::filesystem::copy_options::recursive);
        // Set before the first Boot and kept for both launches, so the damage touches this copy
        // and not the source content.
        driver.Settings().Project.ContentRoot = content;

        // The first launch runs on undamaged content and leaves 1234 on disk, which gives the last
        // check of the loop something to lose.
        driver.Boot();
        ASSERT_TRUE(driver.WaitForGameplay(StartupLimit));
        ASSERT_TRUE(SetMoney(driver, 1234));
        driver.Close();
        ASSERT_EQ(driver.SavedCount("Money"), 1234);

        c.Damage(content);
        // Starts after the healthy launch has closed, so the count of one error covers the damaged
        // launch alone.
        LogCapture capture;
        driver.Boot();
        ASSERT_TRUE(driver.WaitUntil([&driver] { return !driver.Session().StartupError().empty(); }, StartupLimit,
                                     "the start-up's failure"));
        // Thirty more frames give a second error or a late gameplay scene time to show up before
        // the checks below.
        driver.Session().RunFrames(30);

        const std::string error = driver.Session().StartupError();
        EXPECT_NE(error.find(c.Mentions), std::string::npos) << error;
        // The std::string makes this a comparison of text; two plain char pointers would compare
        // addresses.
        if (std::string(c.What) == "a level wired wrong") {
            EXPECT_NE(error.find("data/ConfigsData.json: Configs["), std::string::npos) << "names the file: " << error;
        }
        ASSERT_EQ(capture.Count(LogLevel::Error), 1) << "logged once";
        EXPECT_TRUE(capture.Contains(LogLevel::Error, c.Mentions));
        EXPECT_EQ(driver.Engine().FindScene("Gameplay"), nullptr) << "no half-built harbour";
        Startup::StartupProgressView* view = View(driver.Engine());
        ASSERT_NE(view, nullptr) << "the start-up screen stays";
        ASSERT_NE(view->ErrorLabel(), nullptr);
        EXPECT_EQ(view->ErrorLabel()->GetText(), Startup::StartupProgressView::ErrorPrefix + error);

        // Closing comes before the last look at the save, so anything written while the failed
        // session shuts down is covered too.
        driver.Close();
        EXPECT_EQ(driver.SavedCount("Money"), 1234) << "the failed launch lost nothing saved";
        std::filesystem::remove_all(content);
    }
}

TEST(StartupFailureTest, AFinishedStartUpHasNoErrorAndAnEmptyErrorLabel) {
    GameDriver driver;
    driver.Boot();
    // Fetched straight after Boot because the start-up scene is unloaded once gameplay is reached;
    // the view is not used after the wait below.
    Startup::StartupProgressView* view = View(driver.Engine());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->ErrorLabel(), nullptr) << "the shipped start-up screen has its error label";
    EXPECT_EQ(view->ErrorLabel()->GetText(), "");
    ASSERT_TRUE(driver.WaitForGameplay(StartupLimit));
    EXPECT_EQ(driver.Session().StartupError(), "");
}

} // namespace
