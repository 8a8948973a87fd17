// The shipped start-up and gameplay scenes run headless from the real
// content folder through the game driver: what the progress bar shows, the launch and game-start
// reports, the scene swap, the wallet across a pause and a second launch, the
// tutorial hand's gate, and a build without "Configs.json" that stays on the
// start-up scene.
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/IAnalyticsSdk.hpp"
#include "platform/ui/PointerDevice.hpp"
#include "shell/input/MotionInputRegistry.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/CommonProductsData.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "shell/startup/ProjectStartup.hpp"
#include "shell/startup/StartupProgressView.hpp"
#include "tests/support/GameDriver.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Startup;
using Brackwell::Dockmere::Testing::GameDriver;

constexpr double Dt = Brackwell::Dockmere::Game::GameSession::FrameStep;
// Far more game time than the start-up takes; a fault fails instead of hanging.
constexpr double StartupLimit = 60.0;

// A progress value with the frame it arrived in, so that tests can check the order in time as well
// as the values.
struct Seen {
    float Value;
    std::int64_t Frame;
};

class StartupTest : public ::testing::Test {
protected:
    GameDriver Driver;
    std::vector<Seen> Progress;
    Disposable ProgressSubscription;

    Engine& TheEngine() { return Driver.Engine(); }
    ProjectContext& Context() { return Driver.Session().Context(); }
    Brackwell::Dockmere::Testing::RecordingAnalyticsSdk& Sdk() { return Driver.Analytics(); }

    // The subscription's callback holds this fixture, so it is dropped before the members it
    // writes to are destroyed.
    void TearDown() override { ProgressSubscription.Dispose(); }

    // The streaming path must be set before Boot, and the subscription can only follow it, since
    // the start-up scene and its container come from Boot. A failed ASSERT here ends only this
    // helper, and the test body goes on.
    void Start(std::filesystem::path streamingAssets = {}) {
        Driver.Settings().Project.StreamingAssetsPath = std::move(streamingAssets);
        Driver.Boot();
        Scene* startup = TheEngine().FindScene("Startup");
        ASSERT_NE(startup, nullptr);
        ProgressSubscription = Context().SceneContainer(*startup)->Resolve<ProjectStartup>()->ProgressValueProp().Subscribe(
            [this](const float& value) { Progress.push_back({value, TheEngine().GetTime().FrameCount()}); });
    }

    void RunUntilGameplay() { ASSERT_TRUE(Driver.WaitForGameplay(StartupLimit)); }

    // Returns null both for a name the data does not list and for a listed currency the storage
    // has no component for. The test without configs relies on the second case to show that the
    // wallet was not created.
    std::shared_ptr<Brackwell::Dockmere::Persistence::ProductPersistentComponent> Currency(std::string_view name) {
        auto data = Context().Project().Resolve<Brackwell::Dockmere::Products::CommonProductsData>();
        for (const auto& currency : data->GetAll()) {
            if (currency.Id()->Name() != name) continue;
            std::shared_ptr<Brackwell::Dockmere::Persistence::ProductPersistentComponent> amount;
            if (Context().Project().Resolve<Brackwell::Dockmere::Products::ICommonProductStorage>()->TryGet(*currency.Id(),
                                                                                                           amount)) {
                return amount;
            }
        }
        return nullptr;
    }

    // The app closing as a phone closes it: pause, quit, and everything torn down.
    void CloseApp() {
        // Dropped first, while the session whose progress it listens to still exists.
        ProgressSubscription.Dispose();
        Driver.Close();
    }

    // Returns null while there is no gameplay scene or no container for it, so the report callback
    // may ask at any moment of the start-up.
    std::shared_ptr<Brackwell::Dockmere::Input::MotionInputRegistry> MotionInput() {
        Scene* gameplay = TheEngine().FindScene("Gameplay");
        auto scope = gameplay ? Context().SceneContainer(*gameplay) : nullptr;
        return scope ? scope->Resolve<Brackwell::Dockmere::Input::MotionInputRegistry>() : nullptr;
    }

    // Null once the start-up scene is unloaded, so a non-null result also proves that the scene is
    // still there.
    StartupProgressView* View() {
        Scene* startup = TheEngine().FindScene("Startup");
        GameObject* canvas = startup ? startup->FindRoot("Canvas") : nullptr;
        return canvas ? canvas->GetComponentInChildren<StartupProgressView>() : nullptr;
    }
};

TEST_F(StartupTest, TheShippedScenesStartUpAndSwapBehindTheProgressBar) {
    LogCapture capture;
    Start();
    StartupProgressView* view = View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ProgressLabel()->GetText(), "0%");

    ASSERT_TRUE(Driver.WaitForGameplay(StartupLimit)) << "the start-up scene is unloaded";

    const std::vector<float> steps = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    // At least eleven values: the nine fixed steps, one or more from the loading stretch, and the
    // final 1.
    ASSERT_GT(Progress.size(), steps.size() + 1);
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_FLOAT_EQ(Progress[i].Value, steps[i]) << "step " << i;
    // The condition i + 1 < size leaves out the last value. With twelve values recorded, indexes 9
    // and 10 must lie strictly between 0.8 and 0.9, and index 11 is the 1 checked below.
    for (std::size_t i = steps.size(); i + 1 < Progress.size(); ++i) {
        EXPECT_GT(Progress[i].Value, 0.8f);
        EXPECT_LT(Progress[i].Value, 0.9f);
    }
    EXPECT_FLOAT_EQ(Progress.back().Value, 1.0f);
    // Each value must come at least one frame after the one before, so no two steps share a frame.
    for (std::size_t k = 1; k < Progress.size(); ++k) EXPECT_GE(Progress[k].Frame, Progress[k - 1].Frame + 1);
    // The EventSystem root must outlive the start-up scene, so it is looked up in the engine's
    // kept bucket.
    EXPECT_NE(TheEngine().KeptBucket().FindRoot("EventSystem"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0) << "the shipped scenes wire without errors";
}

TEST_F(StartupTest, AppStartComesOnceBeforeTheStepsAndGameStartOnceTheFlowHoldsTheInput) {
    // Starts at -1 so that a missing report or a missing registry cannot pass for a count of 0
    // blocks.
    int blocksAtGameStart = -1;
    // Set before Start because reports already arrive during Boot. The block count is read inside
    // the callback, at the moment of the report, rather than after the frames that follow.
    Sdk().OnReport = [this, &blocksAtGameStart](const std::string& name) {
        if (name == "game_start" && MotionInput()) blocksAtGameStart = MotionInput()->BlocksCount();
    };
    Start();
    ASSERT_FALSE(Sdk().Reports.empty());
    EXPECT_EQ(Sdk().Reports.front().Name, "app_start");
    RunUntilGameplay();
    // Ten more frames let a repeated report show up before the counts are checked.
    Driver.Session().RunFrames(10);

    EXPECT_EQ(Sdk().Count("app_start"), 1);
    EXPECT_EQ(Sdk().Count("game_start"), 1);
    ASSERT_GE(Progress.size(), 2u);
    // Progress[0] is the starting 0, so Progress[1], the 0.1, is the first real step.
    EXPECT_LT(Sdk().Find("app_start")->Frame, Progress[1].Frame) << "app_start precedes the first step";
    // Progress[8] is the 0.8, the last fixed step before the loading stretch.
    EXPECT_GE(Sdk().Find("game_start")->Frame, Progress[8].Frame) << "game_start comes with the gameplay scene";
    EXPECT_EQ(blocksAtGameStart, 1) << "the first-touch flow had started and blocked the input";
}

TEST_F(StartupTest, ThePressOnTheTutorialHandReleasesTheInputAndRemovesTheHand) {
    Start();
    RunUntilGameplay();
    Driver.Session().RunFrames(2);
    ASSERT_NE(MotionInput(), nullptr);
    // Confirms that the block is in place before the press; without this, the 0 checked afterwards
    // would prove nothing.
    EXPECT_EQ(MotionInput()->BlocksCount(), 1);
    Scene* gameplay = TheEngine().FindScene("Gameplay");
    ASSERT_NE(gameplay->FindRoot("Canvas")->FindChild("MoveHand"), nullptr);

    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    // A single frame is all that the release of the input and the removal of the hand may take.
    Driver.Session().RunFrames(1);

    EXPECT_EQ(MotionInput()->BlocksCount(), 0) << "the player may move";
    EXPECT_EQ(gameplay->FindRoot("Canvas")->FindChild("MoveHand"), nullptr) << "the hand is gone";
}

TEST_F(StartupTest, TheWalletStartsAtItsInitialAmountsAndKeepsWhatAPauseSavedAcrossALaunch) {
    Start();
    RunUntilGameplay();
    auto data = Context().Project().Resolve<Brackwell::Dockmere::Products::CommonProductsData>();
    ASSERT_FALSE(data->GetAll().empty());
    // Goes through every currency in the data, so one added later is checked without changing this
    // test.
    for (const auto& currency : data->GetAll()) {
        auto amount = Currency(currency.Id()->Name());
        ASSERT_NE(amount, nullptr) << currency.Id()->Name() << " was not created";
        EXPECT_EQ(amount->Value(), currency.InitialAmount()) << currency.Id()->Name();
    }

    const std::filesystem::path save = Driver.DataDir() / "Save.json";
    Currency("Money")->SetValue(1234);
    // The pause is queued and takes effect in the next Step. The file is looked for before the app
    // resumes or closes, so it can only come from the pause.
    TheEngine().QueuePause(true);
    Driver.Session().Step();
    ASSERT_TRUE(std::filesystem::exists(save)) << "a pause writes the save file";
    TheEngine().QueuePause(false);
    Driver.Session().Step();
    CloseApp();

    Progress.clear();
    Sdk().Reports.clear();
    // Boots the driver directly instead of through Start, so progress is not recorded again; this
    // launch is only asked for the wallet.
    Driver.Boot();
    RunUntilGameplay();
    ASSERT_NE(Currency("Money"), nullptr);
    EXPECT_EQ(Currency("Money")->Value(), 1234) << "the second launch keeps the saved amount";
}

TEST_F(StartupTest, WithoutConfigsJsonTheAppStaysOnTheStartUpSceneAtPointThree) {
    // An existing but empty folder, so only the file is missing. It lies inside the data folder,
    // beside the place where Save.json would appear.
    const std::filesystem::path emptyStreaming = Driver.DataDir() / "streaming";
    std::filesystem::create_directories(emptyStreaming);
    // Created before Start so that an error logged during Boot is counted as well.
    LogCapture capture;
    Start(emptyStreaming);
    ASSERT_TRUE(Driver.WaitUntil([&capture] { return capture.Count(LogLevel::Error) > 0; }, StartupLimit,
                                 "the error of the missing configs"));
    // Sixty frames past the error show that the app really stays put: no further progress, no
    // second error and no gameplay scene.
    Driver.Session().RunFrames(60);

    ASSERT_FALSE(Progress.empty());
    // 0.3 is the fourth of the fixed steps 0, 0.1, 0.2 and 0.3, and the label shows it as a
    // percentage.
    EXPECT_FLOAT_EQ(Progress.back().Value, 0.3f);
    ASSERT_NE(View(), nullptr) << "the start-up scene stays";
    EXPECT_EQ(View()->ProgressLabel()->GetText(), "30%");
    EXPECT_EQ(TheEngine().FindScene("Gameplay"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(Currency("Money"), nullptr) << "the wallet is never brought up";
    // Checked while the app is still running, before any closing could write a save.
    EXPECT_FALSE(std::filesystem::exists(Driver.DataDir() / "Save.json"));
}

} // namespace
