// The project start-up sequence in a real engine with the real project
// installer: progress steps a frame apart, the "Configs.json" failure that
// ends it at 0.3, the gameplay scene loaded additively and the start-up
// scene unloaded, and the progress view it drives.
#include <cmath>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/app/FrameLoopGameClock.hpp"
#include "foundation/app/IGameClock.hpp"
#include "foundation/app/ManualWallClock.hpp"
#include "foundation/configs/RemoteConfigInstaller.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/di/Container.hpp"
#include "platform/io/FileRequestScriptedReader.hpp"
#include "platform/prefs/MemoryPrefsStore.hpp"
#include "platform/scene_io/ContainerSceneHooks.hpp"
#include "platform/scene_io/SceneContextComponent.hpp"
#include "shell/startup/ProjectInstaller.hpp"
#include "shell/startup/ProjectStartup.hpp"
#include "shell/startup/ProjectStartupInstaller.hpp"
#include "shell/startup/StartupProgressView.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Startup;
namespace App = Brackwell::Utils::App;

constexpr double Dt = 1.0 / 30.0;
const std::filesystem::path Streaming = "streaming";

struct Seen {
    float Value;
    int Frame;
};

class ProjectStartupTest : public ::testing::Test {
protected:
    Engine TheEngine;
    std::shared_ptr<FileRequestScriptedReader> Reader = std::make_shared<FileRequestScriptedReader>();
    std::shared_ptr<ContainerSceneHooks> Hooks;
    std::vector<Seen> Progress;
    Disposable ProgressSubscription;
    bool GameplayBuilt = false;

    void SetUp() override {
        TheEngine.RegisterScene("Startup", [](Scene& scene) {
            GameObject& context = scene.CreateObject("SceneContext");
            context.AddComponent<SceneContextComponent>();
            auto& installer = context.AddComponent<ProjectStartupInstaller>();
            GameObject& eventSystem = scene.CreateObject("EventSystem");
            GameObject& bar = scene.CreateObject("StartupProgress");
            auto& view = bar.AddComponent<StartupProgressView>();
            view.SetWidgets(scene.CreateObject("Fill", &bar), scene.CreateObject("Label", &bar), "{0:P0}");
            installer.SetEventSystem(eventSystem);
            installer.SetStartupProgressView(view);
        });
        TheEngine.RegisterScene("Gameplay", [this](Scene& scene) {
            GameplayBuilt = true;
            scene.CreateObject("Harbour");
        });

        auto project = Container::CreateRoot();
        project->Bind<Engine>().ToSelf().FromInstance(std::shared_ptr<Engine>(std::shared_ptr<void>{}, &TheEngine));
        project->Bind<MemoryPrefsStore>().To<IPrefsStore>().AsSingle();
        project->Bind<App::ManualWallClock>().To<App::IWallClock>().AsSingle();
        project->Bind<App::FrameLoopGameClock>().To<App::IGameClock>().AsSingle();
        ProjectInstaller().InstallBindings(*project);
        Brackwell::Utils::Configs::RemoteConfigInstaller(Streaming, Reader).InstallBindings(*project);
        project->Build();
        Hooks = std::make_shared<ContainerSceneHooks>(project);
        TheEngine.SetSceneHooks(Hooks);
    }

    void Start() {
        TheEngine.LoadStartupScene();
        Scene* startup = TheEngine.FindScene("Startup");
        ASSERT_NE(startup, nullptr);
        auto startupContainer = Hooks->SceneContainer(*startup);
        ASSERT_NE(startupContainer, nullptr);
        ProgressSubscription = startupContainer->Resolve<ProjectStartup>()->ProgressValueProp().Subscribe(
            [this](const float& value) { Progress.push_back({value, TheEngine.GetTime().FrameCount()}); });
    }

    StartupProgressView* View() const {
        Scene* startup = TheEngine.FindScene("Startup");
        if (!startup) return nullptr;
        GameObject* bar = startup->FindRoot("StartupProgress");
        return bar ? bar->GetComponent<StartupProgressView>() : nullptr;
    }

    // The configs parse needs a worker's real time, so frames also yield the
    // thread; bounded so a fault fails instead of hanging.
    void RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 200000 && !done(); ++i) {
            TheEngine.Step(Dt);
            std::this_thread::yield();
        }
        ASSERT_TRUE(done()) << "the start-up never got there";
    }

    std::vector<float> Values() const {
        std::vector<float> values;
        for (const Seen& seen : Progress) values.push_back(seen.Value);
        return values;
    }
};

TEST_F(ProjectStartupTest, StepsThroughEveryProgressValueAFrameApartThenSwapsTheScenes) {
    Reader->SucceedAfter(Streaming / "Configs.json", 2, R"({"Timestamp": "t"})");
    LogCapture capture;
    Start();
    RunUntil([this] { return TheEngine.FindScene("Startup") == nullptr; });
    TheEngine.RunFrames(5, Dt);

    const std::vector<float> values = Values();
    ASSERT_GE(values.size(), 11u);
    const std::vector<float> steps = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_FLOAT_EQ(values[i], steps[i]) << "step " << i;
    std::size_t i = steps.size();
    int during = 0;
    for (; i < values.size() && values[i] < 0.9f; ++i, ++during) {
        EXPECT_GT(values[i], 0.8f);
        if (i > steps.size()) EXPECT_GT(values[i], values[i - 1]) << "the load's progress goes forward";
    }
    EXPECT_GT(during, 0) << "progress follows the load between 0.8 and 0.9";
    ASSERT_EQ(i + 1, values.size()) << "1 is the last value";
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    for (std::size_t k = 1; k < Progress.size(); ++k) {
        EXPECT_GE(Progress[k].Frame - Progress[k - 1].Frame, 1) << "value " << k << " came in the same frame";
    }

    EXPECT_TRUE(GameplayBuilt);
    EXPECT_EQ(TheEngine.FindScene("Startup"), nullptr) << "the start-up scene is unloaded";
    ASSERT_NE(TheEngine.FindScene("Gameplay"), nullptr);
    EXPECT_EQ(TheEngine.ActiveScene(), TheEngine.FindScene("Gameplay"));
    EXPECT_NE(TheEngine.KeptBucket().FindRoot("EventSystem"), nullptr) << "the event system outlives the start-up scene";
    EXPECT_NE(TheEngine.KeptBucket().FindRoot(ProjectInstaller::AppStateProviderObjectName), nullptr);
    EXPECT_EQ(TheEngine.GetTime().TargetFrameRate(), ProjectStartup::TargetFrameRate);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
}

TEST_F(ProjectStartupTest, TheViewShowsEachValueOnItsBarAndLabel) {
    Reader->Hang(Streaming / "Configs.json");
    Start();
    TheEngine.RunFrames(10, Dt);
    StartupProgressView* view = View();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->FillImage(), nullptr);
    ASSERT_NE(view->ProgressLabel(), nullptr);
    EXPECT_FLOAT_EQ(view->FillImage()->FillAmount(), 0.3f);
    EXPECT_EQ(view->ProgressLabel()->GetText(), "30%");
}

TEST_F(ProjectStartupTest, AnUnreadableConfigsFileEndsTheSequenceAtPointThreeWithOneError) {
    Reader->FailAfter(Streaming / "Configs.json", 1, "no such file");
    LogCapture capture;
    Start();
    TheEngine.RunFrames(60, Dt);

    EXPECT_FLOAT_EQ(Values().back(), 0.3f);
    EXPECT_EQ(Values().size(), 4u);
    EXPECT_FALSE(GameplayBuilt);
    EXPECT_NE(TheEngine.FindScene("Startup"), nullptr) << "the start-up scene stays on screen";
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no such file"));
}

TEST_F(ProjectStartupTest, UnloadingTheStartUpSceneMidwayEndsTheSequenceSilently) {
    Reader->Hang(Streaming / "Configs.json");
    LogCapture capture;
    Start();
    TheEngine.RunFrames(6, Dt);
    (void)TheEngine.UnloadScene(*TheEngine.FindScene("Startup"));
    TheEngine.RunFrames(5, Dt);
    EXPECT_FALSE(GameplayBuilt);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_EQ(Reader->Aborts(), 1) << "the configs read is aborted with the sequence";
}

TEST(ProjectStartupSceneNameTest, ABalanceVersionAboveZeroPicksTheNumberedScene) {
    const std::vector<std::pair<std::optional<int>, std::string>> cases = {
        {std::nullopt, "Gameplay"}, {0, "Gameplay"}, {-2, "Gameplay"}, {3, "Gameplay_3"}, {12, "Gameplay_12"}};
    for (const auto& [version, name] : cases) {
        EXPECT_EQ(ProjectStartup::ChooseGameplaySceneName(version), name)
            << "version " << (version ? std::to_string(*version) : "none");
    }
}

} // namespace
