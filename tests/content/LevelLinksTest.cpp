// The shipped level passes its load-time link check, and a level authored
// wrong in a way the file reader accepts stops the start with the check's
// message naming the file, the object and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/session/GameSession.hpp"
#include "level/stations/IProductRecycleService.hpp"
#include "level/validation/LevelLinkValidator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "shell/products/ICommonProductStorage.hpp"

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Game::GameSession;
using Brackwell::Dockmere::Game::GameSessionSettings;
namespace Level = Brackwell::Dockmere::Level;

namespace {

// The name keeps the tests' folders apart. Whatever an earlier run left at the path is deleted and
// the folder is not created again, so a caller that copies into it must create it first.
std::filesystem::path TempFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() /
                  ("dockmere-links-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name);
    std::filesystem::remove_all(folder);
    return folder;
}

} // namespace

TEST(LevelLinks, TheShippedLevelPassesEveryCheckWithoutAWarning) {
    const auto folder = TempFolder("shipped");
    {
        // The inner scope destroys the session before its data folder is removed below.
        GameSessionSettings settings;
        settings.Project.PersistentDataPath = folder / "data";
        GameSession session(settings);
        ASSERT_NO_THROW(session.Boot());
        Engine& engine = session.Engine();
        // Boot returns before the level is there; frames are run until the scene appears, for at
        // most 60 seconds, and a failure prints the start-up error.
        ASSERT_TRUE(session.RunUntil([&engine] { return engine.FindScene("Gameplay") != nullptr; }, 60.0))
            << session.StartupError();
        Scene* scene = engine.FindScene("Gameplay");
        ASSERT_NE(scene, nullptr);
        GameObject* root = scene->FindRoot("Level");
        ASSERT_NE(root, nullptr);
        // The validator is given the services of the running scene's own container, so the check
        // sees the same wiring as the game.
        auto container = session.Context().SceneContainer(*scene);
        ASSERT_NE(container, nullptr);

        auto configs = container->Resolve<Brackwell::Dockmere::Configs::ConfigsData>();
        auto upgrades = container->TryResolve<Brackwell::Dockmere::Configs::GameplayUpgradesConfig>();
        auto recycling = container->Resolve<Level::IProductRecycleService>();
        auto wallet = container->Resolve<Brackwell::Dockmere::Products::ICommonProductStorage>();
        Level::LevelLinkInputs inputs;
        // These are plain pointers, so configs and upgrades must stay in scope until Validate has
        // returned.
        inputs.Configs = configs.get();
        inputs.UpgradesConfig = upgrades.get();
        // The lambda holds its own reference to the service.
        inputs.CanRecycle = [recycling](const Brackwell::Dockmere::Products::ProductPersistenceId& id) {
            return recycling->CanRecycle(id);
        };
        inputs.IsCurrency = [wallet](const Brackwell::Dockmere::Products::ProductPersistenceId& id) {
            std::shared_ptr<Brackwell::Dockmere::Persistence::ProductPersistentComponent> currency;
            // An id counts as currency only when the lookup succeeds and also hands back a
            // component.
            return wallet->TryGet(id, currency) && currency;
        };
        // The content's own ids: every id the level and its configs name is one of them.
        inputs.Ids = &session.Context().Content().Ids();
        std::string found;
        // Warnings are collected along with errors, so the comparison with an empty text fails on
        // either and prints the whole list at once.
        for (const auto& issue : Level::LevelLinkValidator::Validate(*root, inputs))
            found += (issue.IsError ? "error: " : "warning: ") + issue.ToString() + "\n";
        EXPECT_EQ(found, "");
    }
    std::filesystem::remove_all(folder);
}

// Works on a private copy of the content with one value changed, then expects the start to fail
// with one report that points at that value.
TEST(LevelLinks, AGeneratorWithoutIntervalStopsTheStartNamingFileObjectAndField) {
    const auto folder = TempFolder("interval");
    std::filesystem::create_directories(folder);
    // The copy leaves the shipped content untouched; its parent folder has to exist first.
    std::filesystem::copy(ContentLibrary::DefaultRoot(), folder / "content", std::filesystem::copy_options::recursive);
    const auto dataPath = folder / "content" / "data" / "ConfigsData.json";
    std::string text;
    {
        std::ifstream in(dataPath);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The reader takes an interval of 0; a generator with it would print every frame.
    const std::string printer = R"("Id": { "id": "PassPrinter" }, "Interval": )";
    // Stops here when the text is not found, since adding to npos would wrap round to a wrong
    // position.
    const std::size_t at = text.find(printer);
    ASSERT_NE(at, std::string::npos) << "the shipped printer config changed its form";
    const std::size_t value = at + printer.size();
    // Replaces everything from the value up to the next comma: with the value at 40 and the comma
    // at 43, three characters become "0" and the comma stays.
    text.replace(value, text.find(',', value) - value, "0");
    // The temporary stream closes at the end of this statement, so the edited file is complete
    // before the session reads it.
    std::ofstream(dataPath) << text;
    {
        GameSessionSettings settings;
        settings.Project.PersistentDataPath = folder / "data";
        settings.Project.ContentRoot = folder / "content";
        // Declared before the session, so it captures from the boot on and outlives the session.
        LogCapture log;
        GameSession session(settings);
        // The broken level does not make Boot throw; the failure turns up later in StartupError.
        ASSERT_NO_THROW(session.Boot());
        Engine& engine = session.Engine();
        // The reverse of the wait in the test above: here the run ends as soon as an error is set.
        ASSERT_TRUE(session.RunUntil([&] { return !session.StartupError().empty(); }, 60.0)) << "the level started";
        // Runs on for another second so that a repeated report would be in the log before the
        // messages are counted.
        session.RunFor(1.0);
        // The gameplay scene does not start half-wired: its load fails with
        // the check's list, which the start-up reports, once.
        EXPECT_EQ(engine.FindScene("Gameplay"), nullptr);
        // The match starts at the id, which leaves the entry's index in the config list open.
        EXPECT_NE(session.StartupError().find("(PassPrinter): ProductGeneratorConfig.Interval: 0 must be above 0"), std::string::npos)
            << session.StartupError();
        const auto errors = log.Messages(LogLevel::Error);
        const auto it = std::find_if(errors.begin(), errors.end(),
                                     [](const std::string& m) { return m.find("The level is wired wrong") != std::string::npos; });
        ASSERT_NE(it, errors.end()) << "the level started with a generator of interval 0";
        // "1 problem" shows that the zero interval is the only fault found; the text stops at
        // "Configs[" so that reordering the configs does not break the test.
        EXPECT_NE(it->find("The level is wired wrong (1 problem):\n  data/ConfigsData.json: Configs["), std::string::npos) << *it;
        EXPECT_NE(it->find("(PassPrinter): ProductGeneratorConfig.Interval: 0 must be above 0"), std::string::npos) << *it;
        // find_if proves there is a report, this count that there is no second one.
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [](const std::string& m) { return m.find("The level is wired wrong") != std::string::npos; }),
                  1);
    }
    std::filesystem::remove_all(folder);
}
