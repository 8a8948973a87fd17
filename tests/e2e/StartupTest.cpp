// The shipped start-up and gameplay scenes run headless from the real
// content folder: what the progress bar shows, the scene swap, and a build
// without "Configs.json" that stays on the start-up scene.
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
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

class StartupTest : public ::testing::Test {
protected:
    std::filesystem::path DataDir;
    Engine TheEngine;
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
        Context.reset();
        std::filesystem::remove_all(DataDir);
    }

    void Start(std::filesystem::path streamingAssets = {}) {
        ProjectContextSettings settings;
        settings.PersistentDataPath = DataDir / "data";
        settings.StreamingAssetsPath = std::move(streamingAssets);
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
}

} // namespace
