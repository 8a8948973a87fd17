// World upgrade spots over the real save file and a shipped-shape
// "Configs.json": a spot's look, one level bought per visit with money
// flying in, a payment broken off and resumed, levels and paid amounts
// surviving a restart, free levels, missing and ill-shaped entries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "foundation/configs/RemoteConfigsService.hpp"
#include "foundation/persistence/PersistenceService.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/FileRequestScriptedReader.hpp"
#include "platform/render/WorldLabel.hpp"
#include "platform/text/Guid.hpp"
#include "platform/ui/Image.hpp"
#include "progression/upgrades/ConsumablesSpenderView.hpp"
#include "progression/upgrades/UpgradeConsumablesSpenderView.hpp"
#include "progression/upgrades/UpgradeFlow.hpp"
#include "progression/upgrades/UpgradeInteractable.hpp"
#include "progression/upgrades/UpgradeView.hpp"
#include "progression/upgrades/UpgradesService.hpp"
#include "tests/progression/upgrades/ProgressionTestDoubles.hpp"
#include "tests/shell/persistence/SaveRig.hpp"
#include "tests/shell/upgrades/UpgradesTestDoubles.hpp"
#include "world/interaction/IInteractAgent.hpp"
#include "shell/settings/WorldObjectId.hpp"

namespace {

using namespace Brackwell;
using Brackwell::Platform::GameObject;
using Brackwell::Platform::Handle;
using Brackwell::Platform::SetField;
using Brinewisp::Gameplay::Interactables::IInteractAgent;
using Brinewisp::Gameplay::Interactables::InteractAgentType;
using Brinewisp::Upgrades::IUpgradeLevelConfig;
using Brinewisp::Upgrades::UpgradeConfig;
using Brinewisp::Upgrades::UpgradeFlow;
using Brinewisp::Upgrades::UpgradeInteractable;
using Brinewisp::Upgrades::UpgradeLevelConfig;
using Brinewisp::Upgrades::UpgradeItemConfig;
using Brinewisp::Upgrades::UpgradeServiceArgs;
using Brinewisp::Upgrades::UpgradesService;
using Brinewisp::Upgrades::UpgradeView;
using Dockmere::Gameplay::World::WorldObjectId;
using Dockmere::Testing::CountingPools;
using Dockmere::Testing::MoneyId;
using Dockmere::Testing::OneCurrencyWallet;
using Dockmere::Upgrades::Testing::RecordingAnalytics;

// Plays upgrade spots from config to save: a player object pays from a test wallet at spots built
// by hand, while the upgrades service, configs and persistence are the real ones. SetUp creates
// the scene and loads these entries; a test then adds its spots under root and calls Launch, which
// ties them to the service. Interact plays one visit by stepping the engine. Save followed by
// another Launch plays a restart, with the same spots, wallet and configs but fresh storage.
// Levels[n] holds the price of reaching level n, so a spot at level 0 asks for the second price.
constexpr const char* Configs = R"({
  "Timestamp": "test",
  "Crane": {"Upgrade": {"RequiredRating": 0, "Levels": [{"Price": 0}, {"Price": 50}, {"Price": 120}]}},
  "Free": {"Upgrade": {"Levels": [{"Price": 0}, {"Price": 0}]}},
  "WrongShape": {"Upgrade": {"Levels": 5}}
})";

// Reports the one agent type that AddSpot allows, and stands still. Its own transform is the
// anchor from which paid items leave.
class TestAgent : public Platform::ComponentBase<TestAgent>, public IInteractAgent {
public:
    InteractAgentType GetInteractAgentType() const override { return InteractAgentType::Player; }
    bool IsMoving() const override { return false; }
    Platform::Transform& ConsumablesOutAnchor() const override { return GetTransform(); }
};

// One spot as content lays it out: the flow, view and interactable on the
// spot's object, its payment look on a child.
struct Spot {
    // These pointers own nothing; the objects belong to the fixture's engine and are valid as long
    // as it keeps them.
    GameObject* Object = nullptr;
    UpgradeFlow* Flow = nullptr;
    UpgradeView* View = nullptr;
    UpgradeInteractable* Interactable = nullptr;
    GameObject* Visual = nullptr;
    GameObject* Notification = nullptr;
    Platform::WorldLabel* LevelLabel = nullptr;
    Platform::WorldLabel* AmountLabel = nullptr;
    Platform::Image* Fill = nullptr;
};

class UpgradeSpotTest : public ::testing::Test {
protected:
    static constexpr double Dt = 1.0 / 30;

    void SetUp() override {
        engine.RegisterScene("Main", [](Platform::Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        // Has to exist before AddSpot, which parents spots to it, and before Launch, which gives
        // it to the service.
        root = &engine.CreateObject("Upgrades");
        agent = &engine.CreateObject("Player").AddComponent<TestAgent>();
        agent->GetTransform().SetPosition({0, 0, -4});
        pools = std::make_shared<CountingPools>(engine);
        LoadConfigs();
    }

    void LoadConfigs() {
        auto reader = std::make_shared<Platform::FileRequestScriptedReader>();
        configs = std::make_shared<Utils::Configs::RemoteConfigsService>("/streaming", reader);
        // The service is built first because it knows the path to answer for, and the answer is
        // scripted before InitializeAsync asks for it.
        reader->SucceedAfter(configs->ConfigsFilePath(), 1, Configs);
        auto load = configs->InitializeAsync({});
        // The load may need work from another thread as well as engine frames, hence the yield.
        // The bound counts turns, not time, and turns a stuck load into a failed assertion below.
        for (int i = 0; i < 200000 && !load.IsCompleted(); ++i) {
            engine.Step(Dt);
            std::this_thread::yield();
        }
        ASSERT_TRUE(configs->IsLoaded());
    }

    // Wires by field name what content would set up: flow and interactable point to the same view,
    // the view to the look, and the look to the spender with its labels and fill. configId picks
    // the entry in Configs, while name and guid form the identity used for saving.
    Spot AddSpot(const std::string& name, const std::string& configId, int guid) {
        Spot s;
        s.Object = &engine.CreateObject(name, root);
        s.Visual = &engine.CreateObject("Look", s.Object);
        s.Notification = &engine.CreateObject("Notification", s.Visual);
        s.LevelLabel = &engine.CreateObject("Level", s.Visual).AddComponent<Platform::WorldLabel>();
        s.AmountLabel = &engine.CreateObject("Amount", s.Visual).AddComponent<Platform::WorldLabel>();
        s.Fill = &engine.CreateObject("Fill", s.Visual).AddComponent<Platform::Image>();
        auto& spender = s.Visual->AddComponent<Utils::Consumables::ConsumablesSpenderView>();
        SetField(spender, "AmountLabels", std::vector<Handle<Platform::WorldLabel>>{Handle<Platform::WorldLabel>(s.AmountLabel)});
        SetField(spender, "FillImages", std::vector<Handle<Platform::Image>>{Handle<Platform::Image>(s.Fill)});
        SetField(spender, "VisualRoots", std::vector<Handle<GameObject>>{Handle<GameObject>(s.Visual)});
        SetField(spender, "NotificationRoots", std::vector<Handle<GameObject>>{Handle<GameObject>(s.Notification)});
        auto& look = s.Visual->AddComponent<Brinewisp::Upgrades::UpgradeConsumablesSpenderView>();
        SetField(look, "SpenderView", Handle<Utils::Consumables::ConsumablesSpenderView>(&spender));
        SetField(look, "LevelLabels", std::vector<Handle<Platform::WorldLabel>>{Handle<Platform::WorldLabel>(s.LevelLabel)});
        s.View = &s.Object->AddComponent<UpgradeView>();
        SetField(*s.View, "SpenderView", Handle<Brinewisp::Upgrades::UpgradeConsumablesSpenderView>(&look));
        s.Interactable = &s.Object->AddComponent<UpgradeInteractable>();
        SetField(*s.Interactable, "View", Handle<UpgradeView>(s.View));
        SetField(*s.Interactable, "AllowedAgents", std::vector<InteractAgentType>{InteractAgentType::Player});
        s.Flow = &s.Object->AddComponent<UpgradeFlow>();
        SetField(*s.Flow, "ConfigId", configId);
        // The digit completes the last group of the GUID, so guid must be 0 to 9. Spots in one
        // test need different digits, or they would share an identity.
        SetField(*s.Flow, "Id",
                 std::shared_ptr<const WorldObjectId>(WorldObjectId::Create(
                     name, Platform::Guid::Parse("7d1e0000-0000-4000-8000-00000000000" + std::to_string(guid)))));
        SetField(*s.Flow, "View", Handle<UpgradeView>(s.View));
        return s;
    }

    // A launch over the save file: a fresh storage and a service that reads it.
    void Launch() {
        // The earlier service is shut down first, so two services do not work on the same spots
        // and wallet at once.
        if (service) service->Dispose();
        // Reads what is on disk. Progress that was not saved with storage->Save() before this call
        // is not part of the new launch.
        storage = rig.Launch();
        persistence = std::make_shared<Utils::Persistence::PersistenceService>(storage);
        UpgradeServiceArgs args;
        args.Root = Handle<GameObject>(root);
        args.RequiredConsumableId = MoneyId();
        service = std::make_shared<UpgradesService>(args, wallet, persistence, nullptr, pools, configs, nullptr, nullptr,
                                                    analytics);
        // Init comes before Run, and one frame follows so that the spots can settle before a test
        // looks at them.
        service->Init();
        service->Run();
        engine.Step(Dt);
    }

    // One visit's interaction, run until it ends or maxSeconds pass.
    bool Interact(Spot& s, Platform::CancellationToken ct = {}, double maxSeconds = 5.0) {
        // The visit is left open on return: callers call ExitInteract themselves, which lets them
        // check what standing on in the spot does.
        s.Interactable->EnterInteract(*agent);
        // So false has two meanings, refused here or still running after maxSeconds. Tests that
        // care check the level or the paid amount as well.
        if (!s.Interactable->CanInteract(*agent)) return false;
        auto task = s.Interactable->InteractAsync(*agent, ct);
        for (double t = 0; t < maxSeconds && !task.IsCompleted(); t += Dt) engine.Step(Dt);
        return task.IsCompleted();
    }

    const Dockmere::Upgrades::Testing::ReportedEvent* LastUpgradeEvent() const {
        // Walks from the newest event back. The pointer leads into the recorded list, so use it
        // before further events are added.
        for (auto it = analytics->Events.rbegin(); it != analytics->Events.rend(); ++it)
            if (it->Key == "Upgrade") return &*it;
        return nullptr;
    }

    // Declared first and so destroyed last, after the pools that hold a reference to it and the
    // service that works on its objects.
    Platform::Engine engine;
    SaveRig rig;
    GameObject* root = nullptr;
    TestAgent* agent = nullptr;
    std::shared_ptr<CountingPools> pools;
    // Lives outside the save, so its balance carries over a second Launch unchanged. 1000 covers
    // both Crane prices, 50 and 120.
    std::shared_ptr<OneCurrencyWallet> wallet = std::make_shared<OneCurrencyWallet>(1000);
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<Utils::Configs::RemoteConfigsService> configs;
    std::shared_ptr<Utils::Persistence::LocalPersistenceStorageService> storage;
    std::shared_ptr<Utils::Persistence::PersistenceService> persistence;
    std::shared_ptr<UpgradesService> service;
};

TEST_F(UpgradeSpotTest, ASpotLevelsUpOncePerVisitAndSurvivesARestart) {
    Spot crane = AddSpot("Crane", "Crane", 1);
    Launch();
    EXPECT_TRUE(crane.Visual->ActiveSelf()) << "a spot with a next level shows its price";
    // The label names the level on sale, not the one owned: level 0 offers index 1, which counted
    // from 1 is 2.
    EXPECT_EQ(crane.LevelLabel->Text(), "Lv 2") << "levels are shown counted from 1";
    EXPECT_EQ(crane.AmountLabel->Text(), "50");
    EXPECT_FLOAT_EQ(crane.Fill->FillAmount(), 0.0f);
    EXPECT_TRUE(crane.Notification->ActiveSelf()) << "the wallet holds the 50 still to pay";
    // Setting the balance directly must switch the notification without a frame in between. 49 and
    // 50 are the two sides of the price.
    wallet->Money->SetValue(49);
    EXPECT_FALSE(crane.Notification->ActiveSelf()) << "one short of the price: no notification";
    wallet->Money->SetValue(50);
    EXPECT_TRUE(crane.Notification->ActiveSelf());
    // Back to the full balance, so the sums below start from 1000.
    wallet->Money->SetValue(1000);

    ASSERT_TRUE(Interact(crane));
    // Belongs to the current launch; after the restart below, the blackboard is fetched from the
    // flow again.
    auto& blackboard = *crane.Flow->Blackboard();
    EXPECT_EQ(blackboard.Level(), 1);
    EXPECT_EQ(blackboard.Paid(), 0) << "the paid amount starts again for the next level";
    EXPECT_EQ(wallet->Money->Value(), 950);
    EXPECT_GE(pools->Pool.Pops, 1) << "the money flew into the spot";
    const auto* event = LastUpgradeEvent();
    ASSERT_NE(event, nullptr);
    // The event carries the whole price and the level reached, not the one left behind.
    EXPECT_EQ(event->Message, (Utils::Analytics::AnalyticsMessage{{"Name", "Crane"}, {"Amount", 50}, {"Level", 1}}));
    EXPECT_EQ(crane.LevelLabel->Text(), "Lv 3");
    EXPECT_EQ(crane.AmountLabel->Text(), "120");
    EXPECT_FALSE(crane.Interactable->CanInteract(*agent)) << "standing on buys nothing more in this visit";

    // Leaving is what lifts the limit of one purchase per visit. The next visit pays 120, taking
    // the balance from 950 to 830.
    crane.Interactable->ExitInteract(*agent);
    ASSERT_TRUE(Interact(crane)) << "a new visit buys the next level";
    EXPECT_EQ(blackboard.Level(), 2);
    EXPECT_EQ(wallet->Money->Value(), 830);
    EXPECT_FALSE(crane.Visual->ActiveSelf()) << "at the top level the spot's view is hidden";
    // Leaving and entering again rules out the limit per visit as the cause, so the refusal below
    // comes from having no next level.
    crane.Interactable->ExitInteract(*agent);
    crane.Interactable->EnterInteract(*agent);
    EXPECT_FALSE(crane.Interactable->CanInteract(*agent)) << "at the top level standing in the spot does nothing";

    storage->Save();
    Launch();
    EXPECT_EQ(crane.Flow->Blackboard()->Level(), 2) << "the level is read back from the save";
    EXPECT_FALSE(crane.Visual->ActiveSelf());
}

TEST_F(UpgradeSpotTest, LeavingMidPaymentKeepsWhatWasPaidAndTheNextVisitPaysTheRest) {
    Spot crane = AddSpot("Crane", "Crane", 1);
    Launch();
    // Written straight into the saved value to skip the 50 level, because the dearer payment takes
    // long enough to be broken off.
    crane.Flow->Blackboard()->UpgradeLevelPersistence->SetValue(1);  // the 120 level is next
    auto cts = std::make_unique<Platform::CancellationTokenSource>();
    const bool ended = Interact(crane, cts->Token(), 1.5);
    EXPECT_FALSE(ended) << "the payment takes about 2 s";
    // The task handle is already gone when Interact returns, so the token is what stops the
    // running payment. The interactable is then told of the cancel and of the exit.
    cts->Cancel();
    crane.Interactable->CancelInteract(*agent);
    crane.Interactable->ExitInteract(*agent);
    const int paid = crane.Flow->Blackboard()->Paid();
    // Both bounds matter: with 0 or 120 paid, the checks on a partial payment below would prove
    // nothing.
    ASSERT_GT(paid, 0);
    ASSERT_LT(paid, 120);
    // 60 frames are 2 seconds, enough for a payment still running to finish and show itself.
    engine.RunFrames(60, Dt);
    EXPECT_EQ(crane.Flow->Blackboard()->Paid(), paid) << "nothing is paid after leaving";
    EXPECT_EQ(crane.AmountLabel->Text(), std::to_string(120 - paid));
    // With 90 paid, for example, the label would read "30" and the fill 0.75.
    EXPECT_FLOAT_EQ(crane.Fill->FillAmount(), static_cast<float>(paid) / 120.0f);

    storage->Save();
    Launch();
    EXPECT_EQ(crane.Flow->Blackboard()->Paid(), paid) << "the paid amount is saved with the spot";
    ASSERT_TRUE(Interact(crane));
    EXPECT_EQ(crane.Flow->Blackboard()->Level(), 2);
    // The wallet was not reset by the restart, so 880 shows that the first part was not charged
    // again.
    EXPECT_EQ(wallet->Money->Value(), 1000 - 120) << "the two visits paid the price once in all";
}

TEST_F(UpgradeSpotTest, ALevelThatCostsNothingIsFullAndBoughtAtOnceWithNothingFlying) {
    Spot free = AddSpot("Free", "Free", 2);
    Launch();
    EXPECT_FLOAT_EQ(free.Fill->FillAmount(), 1.0f) << "a price of 0 shows a full fill, never 0/0";
    EXPECT_EQ(free.AmountLabel->Text(), "0");
    // Interact is not used here, as it would allow 5 seconds. Two frames show that the level is
    // bought without a payment running.
    free.Interactable->EnterInteract(*agent);
    auto task = free.Interactable->InteractAsync(*agent, {});
    engine.RunFrames(2, Dt);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(free.Flow->Blackboard()->Level(), 1);
    EXPECT_EQ(pools->Pool.Pops, 0);
    EXPECT_EQ(wallet->Money->Value(), 1000);
}

TEST_F(UpgradeSpotTest, AMissingEntryIsLoggedAndLeavesTheSpotWithoutLevels) {
    Spot lost = AddSpot("Lost", "NoSuchEntry", 3);
    Spot crane = AddSpot("Crane", "Crane", 1);
    // The capture must exist before Launch, which is when the entry is looked up and the error
    // logged.
    Platform::LogCapture capture;
    Launch();
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Error, "NoSuchEntry"));
    EXPECT_FALSE(lost.Visual->ActiveSelf()) << "no levels to show";
    // Interact also returns false when time runs out, so the level and balance below confirm that
    // nothing was bought.
    EXPECT_FALSE(Interact(lost)) << "no level to buy";
    EXPECT_EQ(lost.Flow->Blackboard()->Level(), 0);
    EXPECT_EQ(wallet->Money->Value(), 1000);
    EXPECT_TRUE(crane.Visual->ActiveSelf()) << "the other spots are not held up";
}

// A 32-bit int ends at 2147483647, so 3000000000 and its negative lie outside on either side. The
// JSON library's own number conversion does not check the range, so without a check the value
// would silently turn into another one.
TEST(UpgradeConfigTest, APricePastTheWholeNumberRangeIsRefusedNamingIt) {
    for (const char* text : {R"({"Upgrade": {"Levels": [{"Price": 0}, {"Price": 3000000000}]}})",
                             R"({"Upgrade": {"RequiredRating": -3000000000, "Levels": []}})"}) {
        try {
            (void)nlohmann::ordered_json::parse(text).get<UpgradeConfig>();
            // Records the failure without leaving the test, so the second text is tried as well.
            ADD_FAILURE() << text << " was read";
        } catch (const nlohmann::json::exception& e) {
            EXPECT_NE(std::string(e.what()).find("is out of range"), std::string::npos) << e.what();
            // The message must give the path to the value, so that a bad entry can be found in a
            // large config.
            EXPECT_NE(std::string(e.what()).find("Upgrade."), std::string::npos) << e.what();
        }
    }
}

TEST_F(UpgradeSpotTest, AnEntryOfTheWrongShapeOrKindIsAnError) {
    // Levels is a number here, not a list. An absent entry is logged and passed over, but a
    // malformed one makes the launch throw.
    AddSpot("Odd", "WrongShape", 4);
    EXPECT_THROW(Launch(), Platform::FormatError);

    // The rest calls static lookups on an item built by hand, whose valid indices are 0 and 1.
    auto levels = std::vector<std::shared_ptr<const IUpgradeLevelConfig>>{std::make_shared<UpgradeLevelConfig>(0),
                                                                         std::make_shared<UpgradeLevelConfig>(30)};
    UpgradeItemConfig item(0, levels);
    EXPECT_EQ(UpgradesService::GetUpgradeLevelConfig<IUpgradeLevelConfig>(&item, 1)->Price(), 30);
    // Index 9 is clamped to 1, the last entry, and so gives 30 again.
    EXPECT_EQ(UpgradesService::GetUpgradeLevelConfig<IUpgradeLevelConfig>(&item, 9)->Price(), 30)
        << "past the end reads the last entry";
    EXPECT_EQ(UpgradesService::GetUpgradeLevelConfig<IUpgradeLevelConfig>(nullptr, 0), nullptr);
    // The item holds UpgradeLevelConfig entries, so asking for this type must throw instead of
    // returning null, which is the answer for having no item.
    struct BoatLevel : IUpgradeLevelConfig {
        int Price() const override { return 0; }
    };
    EXPECT_THROW(UpgradesService::GetUpgradeLevelConfig<BoatLevel>(&item, 1), Platform::InvalidCast);
    EXPECT_TRUE(UpgradesService::HasUpgrade(&item, 1));
    // Unlike the lookup above, this does not clamp: with two entries, 2 is past the end. That is
    // how the top level is recognised.
    EXPECT_FALSE(UpgradesService::HasUpgrade(&item, 2));
    EXPECT_FALSE(UpgradesService::HasUpgrade(nullptr, 0));
}

} // namespace
