// The presentations after a player-upgrade purchase: the service-counter
// visit in world-x order through the real camera-focus queue, a failing or
// cancelled level-up that still hands the camera on, and the factory's kinds.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/camera/CameraTargetingHandleAsyncExtension.hpp"
#include "foundation/camera/CameraTargetingService.hpp"
#include "platform/cameras/CameraBrain.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/di/Container.hpp"
#include "platform/tasks/Waits.hpp"
#include "progression/upgrades/ExchangeServiceDurationUpgradeAction.hpp"
#include "progression/upgrades/GameplayUpgradeActionsFactory.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace {

using namespace Brackwell;
using Brackwell::Platform::CancellationToken;
using Brackwell::Platform::Task;
using Dockmere::Configs::GameplayUpgradeKind;
using Dockmere::Progression::ExchangeServiceDurationUpgradeAction;
using Dockmere::Progression::GameplayUpgradeActionsFactory;
using Dockmere::Progression::ServiceCounterLevelUp;

// Runs VisitAsync on a real engine and camera-targeting service with scripted level-ups, then
// checks the action factory against a recording player. The fixture builds the camera rig for each
// test, and its counters share one Visits record: Mode steers the level-ups and Seen shows the
// order in which they started. RunUntil steps frames until the visit ends, after which
// QueueServesTheNextRequest asks for a new focus to prove that the visit gave its own back. The
// factory test needs no engine, since the recording player's tasks are complete when returned.
constexpr double Dt = 1.0 / 30;

// Shared by the fixture, the counters' callbacks and the running coroutines, so a suspended
// level-up still has its record.
struct Visits {
    // An entry is added before Mode is looked at, so level-ups that fail or hang are listed too.
    std::vector<std::string> Seen;
    // "" plays normally; "throw" fails the level-up; "hold" waits until cancelled.
    std::string Mode;
};

// The parameters are taken by value because the coroutine frame must own them: a reference could
// dangle once the calling lambda has returned and the level-up is still suspended.
Task<> PlayLevelUp(std::shared_ptr<Visits> visits, std::string name, float duration, CancellationToken ct) {
    // The duration is written in tenths with the rest cut off, so 1.6 for West becomes "West 16".
    visits->Seen.push_back(name + " " + std::to_string(static_cast<int>(duration * 10)));
    if (visits->Mode == "throw") throw std::runtime_error("the level-up effect broke");
    if (visits->Mode == "hold") {
        // The condition stays false, so nothing but cancelling ct can end this wait.
        auto never = Platform::WaitUntil([] { return false; }, ct);
        co_await never;
    }
    // Normal play suspends for one frame, which makes the visit really wait for the level-up
    // instead of finding it already done.
    auto frame = Platform::NextFrame(ct);
    co_await frame;
}

class ServiceCounterVisitTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Platform::Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        auto& brain = engine.CreateObject("GameCamera").AddComponent<Platform::CameraBrain>();
        // A cut of length zero keeps blend time out of the frame counts used below.
        brain.SetDefaultBlend({Platform::CameraBlendStyle::Cut, 0.0f, {}});
        auto& player = engine.CreateObject("PlayerCamera", &engine.CreateObject("Cameras")).AddComponent<Platform::VirtualCamera>();
        player.SetPriority(10);
        player.SetBody(Platform::Transposer{{0.0f, 10.0f, -10.0f}});
        brain.ManualUpdate();
        cameras = std::make_shared<Cameras::CameraTargetingService>(brain, player);
    }

    // The object's position and WorldX get the same x, so the sort key agrees with where the
    // camera goes. The callbacks capture copies because they run after this function has returned.
    ServiceCounterLevelUp Counter(const std::string& name, float x, float duration) {
        Platform::GameObject& target = engine.CreateObject(name);
        target.GetTransform().SetPosition({x, 0, 5});
        ServiceCounterLevelUp counter;
        counter.CameraTarget = Platform::Handle<Platform::GameObject>(target);
        counter.WorldX = x;
        counter.CurrentServiceDuration = [duration] { return duration; };
        counter.PlayLevelUpAsync = [visits = visits, name](float d, CancellationToken ct) {
            return PlayLevelUp(visits, name, d, ct);
        };
        return counter;
    }

    // Gives up silently after 300 frames, 10 seconds of game time, so callers must check
    // IsCompleted themselves.
    void RunUntil(const Task<>& task, int frames = 300) {
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) engine.Step(Dt);
    }

    // Whether the queue still serves: a later request gets its focus.
    bool QueueServesTheNextRequest() {
        Platform::GameObject& later = engine.CreateObject("Later");
        auto handle = cameras->Enqueue(later.GetTransform());
        // Focus may take some frames to arrive. After 120 frames, 4 seconds, the queue counts as
        // blocked by a focus that was not finished.
        for (int i = 0; i < 120 && !handle->IsFocused(); ++i) engine.Step(Dt);
        return handle->IsFocused();
    }

    // Declared before cameras, so it is destroyed after the service that was built on its brain
    // and player camera.
    Platform::Engine engine;
    std::shared_ptr<Cameras::CameraTargetingService> cameras;
    std::shared_ptr<Visits> visits = std::make_shared<Visits>();
};

// The x values go in as 20, -5, 10, 10 and must be visited as -5, 10, 10, 20. The two counters at
// 10 show whether the sort is stable.
TEST_F(ServiceCounterVisitTest, CountersAreVisitedFromTheSmallestXOneAtATimeWithTheirNewServiceTime) {
    auto visit = ExchangeServiceDurationUpgradeAction::VisitAsync(
        {Counter("East", 20, 1.6f), Counter("West", -5, 1.6f), Counter("Middle", 10, 1.6f), Counter("AlsoMiddle", 10, 1.6f)},
        cameras, {});
    RunUntil(visit);
    ASSERT_TRUE(visit.IsCompleted());
    EXPECT_EQ(visits->Seen, (std::vector<std::string>{"West 16", "Middle 16", "AlsoMiddle 16", "East 16"}))
        << "equal x keeps the registry's order";
    EXPECT_TRUE(QueueServesTheNextRequest());
}

TEST_F(ServiceCounterVisitTest, AFailingOrCancelledLevelUpNeverLeavesTheFocusQueueBlocked) {
    visits->Mode = "throw";
    auto failing = ExchangeServiceDurationUpgradeAction::VisitAsync({Counter("Desk", 0, 1.0f)}, cameras, {});
    RunUntil(failing);
    // A task that failed also counts as completed, so the exception check below is what tells
    // failure from success.
    ASSERT_TRUE(failing.IsCompleted());
    EXPECT_NE(failing.Exception(), nullptr) << "the failure ends the visit";
    EXPECT_TRUE(QueueServesTheNextRequest()) << "the failed visit's focus was finished";

    visits->Mode = "hold";
    auto cts = std::make_unique<Platform::CancellationTokenSource>();
    // The second counter is there to catch a visit that carries on after the cancel: it would add
    // "Desk3 10" to Seen.
    auto held = ExchangeServiceDurationUpgradeAction::VisitAsync({Counter("Desk2", 3, 1.0f), Counter("Desk3", 6, 1.0f)},
                                                                 cameras, cts->Token());
    engine.RunFrames(10, Dt);
    ASSERT_FALSE(held.IsCompleted());
    cts->Cancel();
    // No frame is stepped after Cancel, so the visit has to end within the Cancel call itself.
    EXPECT_TRUE(held.IsCompleted());
    EXPECT_EQ(visits->Seen.back(), "Desk2 10") << "the visit stopped at the held counter";
    EXPECT_TRUE(QueueServesTheNextRequest()) << "the cancelled visit's focus was finished";
}

// Notes which animation was asked for and returns finished tasks, so an action that awaits it can
// complete without a frame loop.
class RecordingPlayer : public Dockmere::Gameplay::Player::IPlayerCharacterService {
public:
    Dockmere::Gameplay::Characters::CharacterBase* Character() const override { return nullptr; }
    void Init() override {}
    void Run() override {}
    bool IsPlayerCharacter(const Dockmere::Gameplay::Characters::CharacterBase&) const override { return false; }
    Task<> PlayFlexAsync(CancellationToken) override {
        Played.push_back("Flex");
        return Platform::CompletedTask();
    }
    Task<> PlaySpeedUpAsync(CancellationToken) override {
        Played.push_back("SpeedUp");
        return Platform::CompletedTask();
    }
    std::vector<std::string> Played;
};

TEST(GameplayUpgradeActionsFactoryTest, EachKindPlaysItsOwnPresentationAndAnUnknownKindIsRefused) {
    auto container = Platform::Container::CreateRoot();
    auto player = std::make_shared<RecordingPlayer>();
    container->Bind<RecordingPlayer>().To<Dockmere::Gameplay::Player::IPlayerCharacterService>().FromInstance(player);
    container->Build();
    GameplayUpgradeActionsFactory factory(container);
    for (auto kind : {GameplayUpgradeKind::PlayerStackCapacity, GameplayUpgradeKind::PlayerMoveSpeed}) {
        auto run = factory.Create(kind)->RunAsync({});
        EXPECT_TRUE(run.IsCompleted());
    }
    EXPECT_EQ(player->Played, (std::vector<std::string>{"Flex", "SpeedUp"}));
    try {
        // The cast gives a value that stands for no supported kind. Create itself must throw,
        // before there is an action to run.
        factory.Create(static_cast<GameplayUpgradeKind>(7));
        FAIL() << "an unknown kind has no presentation";
    } catch (const Platform::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.Param(), "upgradeKind");
        EXPECT_STREQ(e.what(), "Not supported");
    }
    container->Dispose();
}

} // namespace
