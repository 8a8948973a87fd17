// The project start-up sequence in a real engine with the real project
// installers: progress steps a frame apart, "app_start" before them, the
// save file, the wallet and the trackers brought up in turn, the
// "Configs.json" failure that ends it at 0.3, the gameplay scene loaded
// additively and the start-up scene unloaded, and the progress view it drives.
#include <cmath>
#include <memory>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/FieldAssigner.hpp"
#include "foundation/app/ManualWallClock.hpp"
#include "foundation/configs/RemoteConfigInstaller.hpp"
#include "foundation/persistence/PersistenceData.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/di/Container.hpp"
#include "platform/io/FileRequestScriptedReader.hpp"
#include "platform/io/FileSystem.hpp"
#include "platform/text/Guid.hpp"
#include "platform/scene_io/ContainerSceneHooks.hpp"
#include "platform/scene_io/SceneContextComponent.hpp"
#include "platform/services/IAnalyticsSdk.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/IPointerDevice.hpp"
#include "shell/persistence/PersistenceInstaller.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/products/CommonProductStorageExtension.hpp"
#include "shell/products/CommonProductsData.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/products/ProductsInstaller.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "shell/startup/ProjectInstaller.hpp"
#include "shell/startup/ProjectStartup.hpp"
#include "shell/startup/ProjectStartupInstaller.hpp"
#include "shell/startup/StartupProgressView.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Startup;
namespace App = Brackwell::Utils::App;

// One step is a thirtieth of a second, so 60 frames stand for two seconds of engine time.
constexpr double Dt = 1.0 / 30.0;
const std::filesystem::path Streaming = "streaming";

// A progress value with the frame it was reported in, so that the tests can check the spacing of
// the steps as well as their order.
struct Seen {
    float Value;
    int Frame;
};

// Notes each reported event with the frame it came in.
class FrameNotingAnalyticsSdk : public IAnalyticsSdk {
public:
    explicit FrameNotingAnalyticsSdk(Engine& engine) : _engine(engine) {}
    void Report(std::string_view name, const AnalyticsDictionary&) override {
        // The name is copied because the view need not outlast the call. The dictionary is
        // dropped, as the tests look only at names and frames.
        Events.push_back({std::string(name), static_cast<int>(_engine.GetTime().FrameCount())});
    }
    void Flush() override {}

    struct Event {
        std::string Name;
        int Frame;
    };
    std::vector<Event> Events;

    int Count(std::string_view name) const {
        int count = 0;
        for (const auto& event : Events) count += event.Name == name ? 1 : 0;
        return count;
    }

private:
    Engine& _engine;
};

class ProjectStartupTest : public ::testing::Test {
protected:
    // Declared first so that it is destroyed last among the members: Sdk keeps a reference to it.
    Engine TheEngine;
    // The test's own name is part of the path, which keeps the save files of different tests in
    // this fixture apart.
    std::filesystem::path DataDir = std::filesystem::temp_directory_path() /
                                    ("dockmere-startup-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                     "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::shared_ptr<FrameNotingAnalyticsSdk> Sdk = std::make_shared<FrameNotingAnalyticsSdk>(TheEngine);
    // The same id goes to the project installer, to the products data with its initial amount, and
    // to MoneyAmount, so all three speak of one product.
    std::shared_ptr<Brackwell::Dockmere::Products::ProductPersistenceId> Money =
        Brackwell::Dockmere::Products::ProductPersistenceId::Create("Money", Guid::Parse("3b0908e7-85f3-4530-ae16-c89772ae7684"));
    std::shared_ptr<Container> Project;
    std::shared_ptr<FileRequestScriptedReader> Reader = std::make_shared<FileRequestScriptedReader>();
    std::shared_ptr<ContainerSceneHooks> Hooks;
    std::vector<Seen> Progress;
    Disposable ProgressSubscription;
    bool GameplayBuilt = false;
    bool GameplayThrows = false;

    void SetUp() override {
        // Registering only stores the builder. Its body runs when Start loads the start-up scene,
        // after SetUp has put the container hooks in place.
        TheEngine.RegisterScene("Startup", [](Scene& scene) {
            GameObject& context = scene.CreateObject("SceneContext");
            context.AddComponent<SceneContextComponent>();
            auto& installer = context.AddComponent<ProjectStartupInstaller>();
            GameObject& eventSystem = scene.CreateObject("EventSystem");
            eventSystem.AddComponent<EventSystem>();
            GameObject& bar = scene.CreateObject("StartupProgress");
            auto& view = bar.AddComponent<StartupProgressView>();
            // The view finds its widgets when it wakes, after the scene is built.
            SetField(view, "FillImage", Handle<GameObject>(scene.CreateObject("Fill", &bar)));
            SetField(view, "ProgressLabel", Handle<GameObject>(scene.CreateObject("Label", &bar)));
            // P0 formats a fraction as a percentage without decimals, so 0.3 is shown as "30%".
            SetField(view, "ProgressLabelFormat", "{0:P0}");
            SetField(view, "ErrorLabel", Handle<GameObject>(scene.CreateObject("Error", &bar)));
            // The installer's fields are filled last because they need handles to the event system
            // and the view created above.
            SetField(installer, "EventSystem", Handle<GameObject>(eventSystem));
            SetField(installer, "StartupProgressView", Handle<StartupProgressView>(view));
        });
        // The builder captures the fixture and reads GameplayThrows when the scene is loaded, so a
        // test can still set the flag after SetUp. The throw comes before GameplayBuilt is set,
        // which therefore stays false for a failed build.
        TheEngine.RegisterScene("Gameplay", [this](Scene& scene) {
            if (GameplayThrows) throw std::runtime_error("the harbour is damaged");
            GameplayBuilt = true;
            scene.CreateObject("Harbour");
        });

        // A run that broke off before TearDown can leave a save here, and an old save would spoil
        // the checks that expect a first launch.
        std::filesystem::remove_all(DataDir);
        // The platform and the persistence installer share this one file system, with DataDir as
        // the place where the tests look for the save.
        auto files = std::make_shared<FileSystem>(FileSystemSettings{DataDir, Streaming});
        ProjectContextSettings settings;
        settings.WallClock = std::make_shared<App::ManualWallClock>();
        settings.AnalyticsSdk = Sdk;
        auto project = Container::CreateRoot();
        ProjectContext::InstallPlatform(*project, TheEngine, files, settings);
        ProjectInstaller(Money).InstallBindings(*project);
        Brackwell::Dockmere::Persistence::PersistenceInstaller(
            Brackwell::Utils::Persistence::PersistenceData("Save.json", "Brackwell.Dockmere.Persistence"), files)
            .InstallBindings(*project);
        // The configs are read through Reader, so each test scripts whether Configs.json succeeds,
        // fails or hangs, and no such file has to exist on disk.
        Brackwell::Utils::Configs::RemoteConfigInstaller(Streaming, Reader).InstallBindings(*project);
        // The only product, with the initial amount of 100 that the first-launch test expects to
        // find in the wallet.
        Brackwell::Dockmere::Products::ProductsInstaller(
            std::make_shared<Brackwell::Dockmere::Products::CommonProductsData>(
                std::vector<Brackwell::Dockmere::Products::CommonProductData>{{Money, 100}}))
            .InstallBindings(*project);
        // The bindings have to be complete at this point, since the scene hooks below are made
        // from the built container.
        project->Build();
        Project = project;
        Hooks = std::make_shared<ContainerSceneHooks>(project);
        // Has to happen before a scene is loaded, because Start asks these hooks for the start-up
        // scene's container.
        TheEngine.SetSceneHooks(Hooks);
    }

    void TearDown() override {
        // The engine lives on after this method, so it lets go of the hooks before the hooks and
        // the project container are released.
        TheEngine.SetSceneHooks(nullptr);
        Hooks.reset();
        Project.reset();
        std::filesystem::remove_all(DataDir);
    }

    // The wallet's amount of money; none before the wallet's Init.
    std::optional<int> MoneyAmount() const {
        return Brackwell::Dockmere::Products::CommonProductStorageExtension::TryGetAmount(
            *Project->Resolve<Brackwell::Dockmere::Products::ICommonProductStorage>(), *Money);
    }

    // Returns the frame of the first report of the value, or -1 while it has not been reported.
    // Waiting code therefore uses "FrameOf(x) >= 0" to mean that step x has been reached.
    int FrameOf(float value) const {
        for (const Seen& seen : Progress) {
            // The steps looked up lie 0.1 apart, so 1e-6 absorbs float rounding without taking one
            // step for another.
            if (std::fabs(seen.Value - value) < 1e-6f) return seen.Frame;
        }
        return -1;
    }

    // Loads the start-up scene and subscribes before any frame is stepped, so the progress is
    // followed from its first value. A failed ASSERT here leaves only this helper; the calling
    // test carries on.
    void Start() {
        TheEngine.LoadStartupScene();
        Scene* startup = TheEngine.FindScene("Startup");
        ASSERT_NE(startup, nullptr);
        auto startupContainer = Hooks->SceneContainer(*startup);
        ASSERT_NE(startupContainer, nullptr);
        // ProjectStartup comes from the start-up scene's own container, not from Project, so it
        // can be fetched this way only while that scene is loaded.
        ProgressSubscription = startupContainer->Resolve<ProjectStartup>()->ProgressValueProp().Subscribe(
            [this](const float& value) { Progress.push_back({value, TheEngine.GetTime().FrameCount()}); });
    }

    // Looks the view up afresh on each call because the start-up scene can be unloaded in between.
    // Returns null when the scene, the bar or the component is not there.
    StartupProgressView* View() const {
        Scene* startup = TheEngine.FindScene("Startup");
        if (!startup) return nullptr;
        GameObject* bar = startup->FindRoot("StartupProgress");
        return bar ? bar->GetComponent<StartupProgressView>() : nullptr;
    }

    // The configs parse needs a worker's real time, so frames also yield the
    // thread; bounded so a fault fails instead of hanging.
    void RunUntil(const std::function<bool()>& done) {
        // The condition is asked before each step, so one that already holds runs no frame, and
        // stepping stops on the very frame that fulfils it. Tests rely on this to look at the
        // state between two steps.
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
    // The extra frames give a late progress value or error the chance to turn up before the
    // checks.
    TheEngine.RunFrames(5, Dt);

    const std::vector<float> values = Values();
    // Nine fixed steps, at least one value from the scene load and the final 1 make 11.
    ASSERT_GE(values.size(), 11u);
    const std::vector<float> steps = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f};
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_FLOAT_EQ(values[i], steps[i]) << "step " << i;
    std::size_t i = steps.size();
    int during = 0;
    // Leaves i on the first value of 0.9 or more. The size check after the loop then says that
    // nothing follows that value, and the next line that it is 1.
    for (; i < values.size() && values[i] < 0.9f; ++i, ++during) {
        EXPECT_GT(values[i], 0.8f);
        // The first load value has only the 0.8 step before it, which the line above covers; from
        // the second on, each must exceed its predecessor.
        if (i > steps.size()) EXPECT_GT(values[i], values[i - 1]) << "the load's progress goes forward";
    }
    EXPECT_GT(during, 0) << "progress follows the load between 0.8 and 0.9";
    ASSERT_EQ(i + 1, values.size()) << "1 is the last value";
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    // Starts at 1 because each value is compared with the one before it. A difference of 0 would
    // mean two values in one frame, of which the bar could show only the later.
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

TEST_F(ProjectStartupTest, ReportsAppStartOnceBeforeTheStepsAndBringsUpTheWalletOnTheWay) {
    Reader->SucceedAfter(Streaming / "Configs.json", 2, R"({"Timestamp": "t"})");
    Start();
    // Start has not stepped a frame yet, so the event must already be reported while the start-up
    // scene loads.
    EXPECT_EQ(Sdk->Count("app_start"), 1);
    ASSERT_FALSE(Sdk->Events.empty());
    EXPECT_EQ(Sdk->Events.front().Name, "app_start") << "nothing is reported before the launch";
    EXPECT_FALSE(MoneyAmount().has_value()) << "the wallet waits for the save file";

    // Stepping stops on the frame that reports 0.6, so the wallet is checked before the sequence
    // can move on to the step that brings it up.
    RunUntil([this] { return FrameOf(0.6f) >= 0; });
    EXPECT_LT(Sdk->Events.front().Frame, FrameOf(0.1f));
    EXPECT_FALSE(MoneyAmount().has_value()) << "the wallet starts after the save file is read, at 0.6";
    RunUntil([this] { return FrameOf(0.7f) >= 0; });
    // The 100 is the initial amount from the products data in SetUp. It applies because the data
    // directory was emptied and there is no save to read.
    EXPECT_EQ(MoneyAmount(), 100) << "a first launch starts the currency at its initial amount";

    RunUntil([this] { return TheEngine.FindScene("Startup") == nullptr; });
    TheEngine.RunFrames(5, Dt);
    EXPECT_EQ(Sdk->Count("app_start"), 1) << "once per launch";
}

TEST_F(ProjectStartupTest, TheKeptEventSystemReadsTheGamesPointer) {
    // With the configs read left unanswered the start-up scene stays loaded, so this shows that
    // the event system is moved to the kept objects early on and not at the scene swap.
    Reader->Hang(Streaming / "Configs.json");
    Start();
    TheEngine.RunFrames(3, Dt);
    GameObject* kept = TheEngine.KeptBucket().FindRoot("EventSystem");
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(kept->GetComponent<EventSystem>(), nullptr);
    // Compares identity: the scene's event system must use the very device that the project
    // container resolves.
    EXPECT_EQ(kept->GetComponent<EventSystem>()->Pointer(), Project->Resolve<IPointerDevice>());
}

TEST_F(ProjectStartupTest, TheViewShowsEachValueOnItsBarAndLabel) {
    // The sequence waits for this read at 0.3. The values 0, 0.1, 0.2 and 0.3 come a frame apart,
    // so ten frames are enough to reach it, and the bar then rests there while it is checked.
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
    // Far more frames than the failure needs, so a second error or a further progress value would
    // have time to appear.
    TheEngine.RunFrames(60, Dt);

    EXPECT_FLOAT_EQ(Values().back(), 0.3f);
    // The four values are 0, 0.1, 0.2 and 0.3.
    EXPECT_EQ(Values().size(), 4u);
    EXPECT_FALSE(GameplayBuilt);
    EXPECT_NE(TheEngine.FindScene("Startup"), nullptr) << "the start-up scene stays on screen";
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "no such file"));
    EXPECT_FALSE(MoneyAmount().has_value()) << "neither the save file nor the wallet is brought up";
    EXPECT_FALSE(std::filesystem::exists(DataDir / "Save.json"));
    auto startup = Hooks->SceneContainer(*TheEngine.FindScene("Startup"))->Resolve<ProjectStartup>();
    EXPECT_TRUE(startup->HasFailed());
    EXPECT_NE(startup->ErrorProp().Value().find("no such file"), std::string::npos) << startup->ErrorProp().Value();
    ASSERT_NE(View()->ErrorLabel(), nullptr);
    // The expected text is put together from the prefix and the error property, so the wording of
    // the error can change without breaking this check.
    EXPECT_EQ(View()->ErrorLabel()->GetText(), StartupProgressView::ErrorPrefix + startup->ErrorProp().Value())
        << "the start-up screen says why it stopped";
}

TEST_F(ProjectStartupTest, AGameplaySceneThatFailsToBuildStopsAtPointEightWithOneErrorNamingIt) {
    GameplayThrows = true;
    Reader->SucceedAfter(Streaming / "Configs.json", 1, R"({"Timestamp": "t"})");
    LogCapture capture;
    Start();
    // The configs parse runs on a worker, so the failure comes when it has.
    RunUntil([this] {
        return Hooks->SceneContainer(*TheEngine.FindScene("Startup"))->Resolve<ProjectStartup>()->HasFailed();
    });
    TheEngine.RunFrames(10, Dt);

    EXPECT_EQ(TheEngine.FindScene("Gameplay"), nullptr);
    EXPECT_NE(TheEngine.FindScene("Startup"), nullptr) << "the start-up scene stays on screen";
    // Any value below 0.9 will do, because the load may have reported some progress past 0.8
    // before the builder threw.
    EXPECT_LT(Values().back(), 0.9f);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1) << "the engine and the start-up do not both report it";
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "the harbour is damaged"));
    auto startup = Hooks->SceneContainer(*TheEngine.FindScene("Startup"))->Resolve<ProjectStartup>();
    EXPECT_NE(startup->ErrorProp().Value().find("Gameplay"), std::string::npos) << startup->ErrorProp().Value();
    EXPECT_NE(View()->ErrorLabel()->GetText().find("the harbour is damaged"), std::string::npos);
}

TEST_F(ProjectStartupTest, UnloadingTheStartUpSceneMidwayEndsTheSequenceSilently) {
    Reader->Hang(Streaming / "Configs.json");
    LogCapture capture;
    Start();
    // Six frames take the sequence to the hanging configs read at 0.3, so the unload hits it in
    // the middle of a wait.
    TheEngine.RunFrames(6, Dt);
    (void)TheEngine.UnloadScene(*TheEngine.FindScene("Startup"));
    // A sequence that survived the unload would use these frames to go on or to log an error, and
    // the checks below would see it.
    TheEngine.RunFrames(5, Dt);
    EXPECT_FALSE(GameplayBuilt);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_EQ(Reader->Aborts(), 1) << "the configs read is aborted with the sequence";
}

// Answers one int setting, as a remote source that knows the balance version would.
class BalanceVersionConfigs : public Brackwell::Dockmere::Settings::IConfigsService {
public:
    explicit BalanceVersionConfigs(int version) : _version(version) {}
    bool TryGet(std::string_view key, int& value) override {
        // Other keys get no answer and leave value untouched, so a lookup under a different name
        // would not bring up the numbered scene.
        if (key != ProjectStartup::BalanceVersionKey) return false;
        value = _version;
        return true;
    }
    // The remaining types have no answers either: the version is found only if it is asked for as
    // an int.
    bool TryGet(std::string_view, std::string&) override { return false; }
    bool TryGet(std::string_view, float&) override { return false; }
    bool TryGet(std::string_view, double&) override { return false; }
    bool TryGet(std::string_view, bool&) override { return false; }

private:
    int _version;
};

TEST_F(ProjectStartupTest, ABalanceVersionFromTheConfigsLoadsItsNumberedScene) {
    // Declared before startup and so destroyed after it, which keeps the reference held by the
    // scene builder valid for as long as the sequence exists.
    bool numberedBuilt = false;
    // Registered beside the plain "Gameplay" scene from SetUp, so a wrong choice would still load
    // a scene and show up in GameplayBuilt.
    TheEngine.RegisterScene("Gameplay_3", [&numberedBuilt](Scene&) { numberedBuilt = true; });
    Reader->SucceedAfter(Streaming / "Configs.json", 1, R"({"Timestamp": "t"})");
    // The sequence is put together by hand from the project's own services, with only the configs
    // service replaced. Start is not called, so the start-up scene and its own ProjectStartup play
    // no part.
    ProjectStartup::Collaborators c;
    c.Engine = Project->Resolve<Engine>();
    c.AppGlobalServicesStartup = Project->Resolve<App::AppGlobalServicesStartup>();
    c.AnalyticsService = Project->Resolve<Brackwell::Utils::Analytics::IAnalyticsService>();
    c.RemoteConfigsService = Project->Resolve<Brackwell::Utils::Configs::RemoteConfigsService>();
    c.PersistenceStartup = Project->Resolve<Brackwell::Utils::Persistence::PersistenceStartup>();
    c.CommonProductStorage = Project->Resolve<Brackwell::Dockmere::Products::ICommonProductStorage>();
    c.AnalyticsStartup = Project->Resolve<Brackwell::Dockmere::Analytics::AnalyticsStartup>();
    c.ConfigsService = std::make_shared<BalanceVersionConfigs>(3);
    // The handle is empty because no start-up scene is loaded that could supply an object. The
    // collaborators are moved in, so c must not be used after this line.
    ProjectStartup startup(std::move(c), Handle<GameObject>());
    startup.Initialize();
    RunUntil([&numberedBuilt] { return numberedBuilt; });
    EXPECT_FALSE(GameplayBuilt) << "the plain gameplay scene is not loaded beside it";
}

TEST(ProjectStartupSceneNameTest, ABalanceVersionAboveZeroPicksTheNumberedScene) {
    // 0 and -2 are handled like a missing version and keep the plain name. Above zero the number
    // is appended in decimal, so 12 gives "Gameplay_12".
    const std::vector<std::pair<std::optional<int>, std::string>> cases = {
        {std::nullopt, "Gameplay"}, {0, "Gameplay"}, {-2, "Gameplay"}, {3, "Gameplay_3"}, {12, "Gameplay_12"}};
    for (const auto& [version, name] : cases) {
        EXPECT_EQ(ProjectStartup::ChooseGameplaySceneName(version), name)
            << "version " << (version ? std::to_string(*version) : "none");
    }
}

} // namespace
