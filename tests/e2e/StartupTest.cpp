// The shipped start-up and gameplay scenes run headless from the real
// content folder: what the progress bar shows, the launch and game-start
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

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Startup;

constexpr double Dt = 1.0 / 30.0;

struct Seen {
    float Value;
    std::int64_t Frame;
};

// Notes each report with its frame; a test may look at the game when one comes.
class NotingAnalyticsSdk : public IAnalyticsSdk {
public:
    struct Report {
        std::string Name;
        std::int64_t Frame;
    };
    explicit NotingAnalyticsSdk(Engine& engine) : _engine(engine) {}
    void Report(std::string_view name, const AnalyticsDictionary&) override {
        Reports.push_back({std::string(name), _engine.GetTime().FrameCount()});
        if (OnReport) OnReport(Reports.back().Name);
    }
    void Flush() override {}
    int Count(std::string_view name) const {
        int count = 0;
        for (const auto& report : Reports) count += report.Name == name ? 1 : 0;
        return count;
    }
    const struct Report* Find(std::string_view name) const {
        for (const auto& report : Reports) {
            if (report.Name == name) return &report;
        }
        return nullptr;
    }

    std::vector<struct Report> Reports;
    std::function<void(const std::string&)> OnReport;

private:
    Engine& _engine;
};

class StartupTest : public ::testing::Test {
protected:
    std::filesystem::path DataDir;
    std::unique_ptr<Engine> EnginePtr = std::make_unique<Engine>();
    Engine& TheEngine = *EnginePtr;
    std::shared_ptr<NotingAnalyticsSdk> Sdk = std::make_shared<NotingAnalyticsSdk>(TheEngine);
    std::shared_ptr<PointerDevice> Pointer = std::make_shared<PointerDevice>();
    std::unique_ptr<ProjectContext> Context;
    std::vector<Seen> Progress;
    Disposable ProgressSubscription;

    void SetUp() override {
        DataDir = std::filesystem::temp_directory_path() /
                  ("dockmere-e2e-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(DataDir);
    }
    void TearDown() override {
        ProgressSubscription.Dispose();
        Context.reset();
        std::filesystem::remove_all(DataDir);
    }

    void Start(std::filesystem::path streamingAssets = {}) {
        ProjectContextSettings settings;
        settings.PersistentDataPath = DataDir / "data";
        settings.StreamingAssetsPath = std::move(streamingAssets);
        settings.AnalyticsSdk = Sdk;
        settings.Pointer = Pointer;
        Context = std::make_unique<ProjectContext>(TheEngine, settings);
        Context->Start();
        Scene* startup = TheEngine.FindScene("Startup");
        ASSERT_NE(startup, nullptr);
        ProgressSubscription = Context->SceneContainer(*startup)->Resolve<ProjectStartup>()->ProgressValueProp().Subscribe(
            [this](const float& value) { Progress.push_back({value, TheEngine.GetTime().FrameCount()}); });
    }

    // The configs parse needs a worker's real time; bounded so a fault fails.
    void RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200000 && !done(); ++i) {
            TheEngine.Step(Dt);
            std::this_thread::yield();
        }
    }

    void RunUntilGameplay() {
        RunUntil([this] { return TheEngine.FindScene("Startup") == nullptr; });
        ASSERT_NE(TheEngine.FindScene("Gameplay"), nullptr) << "the gameplay scene never came";
    }

    std::shared_ptr<Brackwell::Dockmere::Persistence::ProductPersistentComponent> Currency(std::string_view name) const {
        auto data = Context->Project().Resolve<Brackwell::Dockmere::Products::CommonProductsData>();
        for (const auto& currency : data->GetAll()) {
            if (currency.Id()->Name() != name) continue;
            std::shared_ptr<Brackwell::Dockmere::Persistence::ProductPersistentComponent> amount;
            if (Context->Project().Resolve<Brackwell::Dockmere::Products::ICommonProductStorage>()->TryGet(*currency.Id(),
                                                                                                          amount)) {
                return amount;
            }
        }
        return nullptr;
    }

    // The app closing as a phone closes it: pause, quit, and everything torn down.
    void CloseApp() {
        TheEngine.QueuePause(true);
        TheEngine.QueueQuit();
        TheEngine.Step(0);
        ProgressSubscription.Dispose();
        Context.reset();
    }

    std::shared_ptr<Brackwell::Dockmere::Input::MotionInputRegistry> MotionInput() const {
        Scene* gameplay = TheEngine.FindScene("Gameplay");
        auto scope = gameplay ? Context->SceneContainer(*gameplay) : nullptr;
        return scope ? scope->Resolve<Brackwell::Dockmere::Input::MotionInputRegistry>() : nullptr;
    }

    StartupProgressView* View() const {
        Scene* startup = TheEngine.FindScene("Startup");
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

    RunUntil([this] { return TheEngine.FindScene("Startup") == nullptr; });
    ASSERT_EQ(TheEngine.FindScene("Startup"), nullptr) << "the start-up scene is unloaded";
    ASSERT_NE(TheEngine.FindScene("Gameplay"), nullptr);

    const std::vector<float> steps = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    ASSERT_GT(Progress.size(), steps.size() + 1);
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_FLOAT_EQ(Progress[i].Value, steps[i]) << "step " << i;
    for (std::size_t i = steps.size(); i + 1 < Progress.size(); ++i) {
        EXPECT_GT(Progress[i].Value, 0.8f);
        EXPECT_LT(Progress[i].Value, 0.9f);
    }
    EXPECT_FLOAT_EQ(Progress.back().Value, 1.0f);
    for (std::size_t k = 1; k < Progress.size(); ++k) EXPECT_GE(Progress[k].Frame, Progress[k - 1].Frame + 1);
    EXPECT_NE(TheEngine.KeptBucket().FindRoot("EventSystem"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0) << "the shipped scenes wire without errors";
}

TEST_F(StartupTest, AppStartComesOnceBeforeTheStepsAndGameStartOnceTheFlowHoldsTheInput) {
    int blocksAtGameStart = -1;
    Sdk->OnReport = [this, &blocksAtGameStart](const std::string& name) {
        if (name == "game_start" && MotionInput()) blocksAtGameStart = MotionInput()->BlocksCount();
    };
    Start();
    ASSERT_FALSE(Sdk->Reports.empty());
    EXPECT_EQ(Sdk->Reports.front().Name, "app_start");
    RunUntilGameplay();
    TheEngine.RunFrames(10, Dt);

    EXPECT_EQ(Sdk->Count("app_start"), 1);
    EXPECT_EQ(Sdk->Count("game_start"), 1);
    ASSERT_GE(Progress.size(), 2u);
    EXPECT_LT(Sdk->Find("app_start")->Frame, Progress[1].Frame) << "app_start precedes the first step";
    EXPECT_GE(Sdk->Find("game_start")->Frame, Progress[8].Frame) << "game_start comes with the gameplay scene";
    EXPECT_EQ(blocksAtGameStart, 1) << "the first-touch flow had started and blocked the input";
}

TEST_F(StartupTest, ThePressOnTheTutorialHandReleasesTheInputAndRemovesTheHand) {
    Start();
    RunUntilGameplay();
    TheEngine.RunFrames(2, Dt);
    ASSERT_NE(MotionInput(), nullptr);
    EXPECT_EQ(MotionInput()->BlocksCount(), 1);
    Scene* gameplay = TheEngine.FindScene("Gameplay");
    ASSERT_NE(gameplay->FindRoot("Canvas")->FindChild("MoveHand"), nullptr);

    Pointer->Press({200.0f, 200.0f});
    TheEngine.RunFrames(2, Dt);
    Pointer->Release();
    TheEngine.RunFrames(2, Dt);

    EXPECT_EQ(MotionInput()->BlocksCount(), 0) << "the player may move";
    EXPECT_EQ(gameplay->FindRoot("Canvas")->FindChild("MoveHand"), nullptr) << "the hand is gone";
}

TEST_F(StartupTest, TheWalletStartsAtItsInitialAmountsAndKeepsWhatAPauseSavedAcrossALaunch) {
    Start();
    RunUntilGameplay();
    auto data = Context->Project().Resolve<Brackwell::Dockmere::Products::CommonProductsData>();
    ASSERT_FALSE(data->GetAll().empty());
    for (const auto& currency : data->GetAll()) {
        auto amount = Currency(currency.Id()->Name());
        ASSERT_NE(amount, nullptr) << currency.Id()->Name() << " was not created";
        EXPECT_EQ(amount->Value(), currency.InitialAmount()) << currency.Id()->Name();
    }

    const std::filesystem::path save = DataDir / "data" / "Save.json";
    Currency("Money")->SetValue(1234);
    TheEngine.QueuePause(true);
    TheEngine.Step(Dt);
    ASSERT_TRUE(std::filesystem::exists(save)) << "a pause writes the save file";
    TheEngine.QueuePause(false);
    TheEngine.Step(Dt);
    CloseApp();

    EnginePtr = std::make_unique<Engine>();
    Engine& second = *EnginePtr;
    Sdk = std::make_shared<NotingAnalyticsSdk>(second);
    Progress.clear();
    ProjectContextSettings settings;
    settings.PersistentDataPath = DataDir / "data";
    settings.AnalyticsSdk = Sdk;
    Context = std::make_unique<ProjectContext>(second, settings);
    Context->Start();
    for (int i = 0; i < 200000 && second.FindScene("Startup") != nullptr; ++i) {
        second.Step(Dt);
        std::this_thread::yield();
    }
    ASSERT_NE(second.FindScene("Gameplay"), nullptr);
    ASSERT_NE(Currency("Money"), nullptr);
    EXPECT_EQ(Currency("Money")->Value(), 1234) << "the second launch keeps the saved amount";
}

TEST_F(StartupTest, WithoutConfigsJsonTheAppStaysOnTheStartUpSceneAtPointThree) {
    const std::filesystem::path emptyStreaming = DataDir / "streaming";
    std::filesystem::create_directories(emptyStreaming);
    LogCapture capture;
    Start(emptyStreaming);
    RunUntil([&capture] { return capture.Count(LogLevel::Error) > 0; });
    TheEngine.RunFrames(60, Dt);

    ASSERT_FALSE(Progress.empty());
    EXPECT_FLOAT_EQ(Progress.back().Value, 0.3f);
    ASSERT_NE(View(), nullptr) << "the start-up scene stays";
    EXPECT_EQ(View()->ProgressLabel()->GetText(), "30%");
    EXPECT_EQ(TheEngine.FindScene("Gameplay"), nullptr);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_EQ(Currency("Money"), nullptr) << "the wallet is never brought up";
    EXPECT_FALSE(std::filesystem::exists(DataDir / "data" / "Save.json"));
}

} // namespace
