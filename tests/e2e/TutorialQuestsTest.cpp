// The shipped tutorial chain played through the whole game: a new player is
// guided from the first boarding passes at the check-in desk through the
// luggage, the plane's loading zone, the vest, a passenger's boarding and the
// first launch to the harbour kiosk, whose opening ends the chain; a restart
// in the middle finds the same quest with the same count, and one at the
// last step finds it again with the flight's money kept. A save at every
// step of the chain shows the harbour as that step wants it, and the kiosk
// step ends the tutorial when the kiosk opens.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "game/session/PlayScript.hpp"
#include "level/departures/AircraftSeats.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/departures/DepartureAreaProductConditionStatesStorage.hpp"
#include "level/queues/CharacterQueue.hpp"
#include "level/level/ILevelService.hpp"
#include "level/stations/ProductSender.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "progression/quests/Quest.hpp"
#include "progression/quests/QuestContainerManager.hpp"
#include "progression/quests/QuestView.hpp"
#include "shell/persistence/DepartureAreaPrependingConditionsPassedPersistentComponent.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/e2e/LevelSave.hpp"
#include "tests/e2e/TutorialSave.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/environment/EquipmentPoint.hpp"
#include "world/player/IPlayerCharacterService.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Game::PlayScript;
using Brackwell::Dockmere::Gameplay::Player::IPlayerCharacterService;
using Brackwell::Dockmere::Products::ProductPersistenceId;
using Brackwell::Dockmere::Testing::GameDriver;
using Brackwell::Quests::Quest;
using Brackwell::Quests::QuestContainerManager;
using Brackwell::Quests::QuestState;
using Brackwell::Quests::QuestView;

constexpr const char* Manager = "TutorialQuests/Manager";

class TutorialQuestsTest : public ::testing::Test {
protected:
    GameDriver Driver;
    std::shared_ptr<IPlayerCharacterService> Player;
    // Area A hires officers for the gate and the equipment point a second
    // after the start; a test where the player plays both calls them off.
    bool PlayerIsTheOfficer = false;

    void Launch() {
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        Player = Driver.Session().Context().SceneContainer(*gameplay)->Resolve<IPlayerCharacterService>();
        ASSERT_NE(Player->Character(), nullptr);
        Driver.Session().RunFor(0.5);
        if (PlayerIsTheOfficer) {
            for (const char* hire : {"Level/AreaAAssistants/GateOfficer", "Level/AreaAAssistants/EquipmentOfficer"}) {
                if (GameObject* officer = Driver.Find(hire)) Destroy(*officer);
            }
        }
    }
    void Restart() {
        Driver.Engine().QueuePause(true);
        Driver.Session().Step();
        Driver.Engine().QueuePause(false);
        Driver.Session().Step();
        Player.reset();
        Driver.Close();
        Launch();
    }
    void TearDown() override { Player.reset(); }

    // The quest the chain runs now, if any.
    Quest* Current() const {
        GameObject* manager = Driver.Find(Manager);
        auto* chain = manager ? manager->GetComponent<QuestContainerManager>() : nullptr;
        auto* container = chain ? chain->CurrentContainer() : nullptr;
        if (!container) return nullptr;
        for (auto* quest : container->GetAllQuests()) {
            auto* q = dynamic_cast<Quest*>(quest);
            if (q && (q->State() == QuestState::Running || q->State() == QuestState::Completed)) return q;
        }
        return nullptr;
    }
    std::string CurrentDescription() const {
        Quest* quest = Current();
        return quest && quest->Data() ? quest->Data()->Description() : "<none>";
    }
    ::testing::AssertionResult WaitForStep(const std::string& description, double seconds = 5.0) {
        return Driver.WaitUntil([&] { return CurrentDescription() == description && Current()->State() == QuestState::Running; },
                                seconds, "the quest '" + description + "' runs");
    }
    bool PointerShown() const {
        Quest* quest = Current();
        auto* view = quest ? quest->GetGameObject().GetComponent<QuestView>() : nullptr;
        return view && view->Indicator();
    }
    Vector3 PointerAt() const { return Current()->GetGameObject().GetComponent<QuestView>()->Indicator()->GetTransform().Position(); }
    std::shared_ptr<const ProductPersistenceId> Product(const std::string& name) const {
        return Driver.IdAsset<ProductPersistenceId>(name);
    }
    Vector3 Where() const { return Player->Character()->GetTransform().Position(); }
    Vector3 At(const std::string& path) const { return Driver.Find(path)->GetTransform().Position(); }
    ::testing::AssertionResult WalkTo(const std::string& path) {
        return Driver.SteerAlong({At(path)}, [this] { return Where(); }, 0.4f, 30.0);
    }
    Brackwell::Dockmere::Level::Departures::DepartureArea& AreaA() const {
        return *Driver.Find("Level/DepartureAreaA")->GetComponent<Brackwell::Dockmere::Level::Departures::DepartureArea>();
    }
    bool IsActive(const char* path) const { return Driver.IsActive(path); }
    long long Money() const { return Driver.WalletAmount("Money"); }
    bool KioskSpotShown() const { return Driver.Find("Level/HarbourKioskUnlock/Zone") != nullptr; }
    bool UpgradeStationShown() const { return Driver.Find("Harbour/PlayerUpgradeStation") != nullptr; }
    static float Flat(const Vector3& a, const Vector3& b) { return glm::length(Vector2(a.x - b.x, a.z - b.z)); }
};

TEST_F(TutorialQuestsTest, ANewPlayerIsGuidedFromTheFirstPassesToTheKioskAndARestartKeepsTheStep) {
    PlayerIsTheOfficer = true;
    Launch();
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    ASSERT_TRUE(WaitForStep("Lay boarding passes on the desk"));
    EXPECT_FALSE(KioskSpotShown()) << "the tutorial holds the kiosk's spot back";
    EXPECT_FALSE(UpgradeStationShown()) << "and the player-upgrade station";
    ASSERT_TRUE(Driver.WaitUntil([&] { return PointerShown(); }, 2.0, "the pointer shows"));
    EXPECT_LT(Flat(PointerAt(), At("Level/CheckInCounter/PassDrop")), 0.01f) << "over the desk's pass drop";
    EXPECT_TRUE(Driver.WaitUntil([&] { return Driver.Find(std::string(Manager) + "/TutorialLayPasses/Quest_Running/StartMoveCameraTarget"); },
                                 3.0, "the camera flies to the desk"));
    EXPECT_TRUE(Driver.WaitUntil([&] { return !Driver.Find(std::string(Manager) + "/TutorialLayPasses/Quest_Running/StartMoveCameraTarget"); },
                                 10.0, "and back"));

    // The player brings a pass (as from the printer): one of the two, then a
    // restart.
    auto& stack = Player->Character()->ProductsStack();
    const auto pass = Product("BoardingPass");
    stack.Push({pass, false});
    ASSERT_TRUE(WalkTo("Level/CheckInCounter/PassDrop"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Current() && Current()->Amount() == 1; }, 5.0, "the desk takes the pass"));
    EXPECT_EQ(Current()->State(), QuestState::Running);
    Restart();
    ASSERT_TRUE(WaitForStep("Lay boarding passes on the desk"));
    EXPECT_EQ(Current()->Amount(), 1) << "the same quest with the same count after the restart";
    EXPECT_FALSE(KioskSpotShown());
    EXPECT_FALSE(UpgradeStationShown());

    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    Player->Character()->ProductsStack().Push({pass, false});
    ASSERT_TRUE(WalkTo("Level/CheckInCounter/PassDrop"));
    ASSERT_TRUE(WaitForStep("Pick up the checked-in luggage"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return PointerShown(); }, 2.0, "the pointer moves on"));
    EXPECT_LT(Flat(PointerAt(), At("Level/CheckInCounter/LuggagePickup")), 0.01f);

    // The desk's luggage pile gets one suitcase as a passenger leaves it
    // (the harbour's passengers may have left more by now).
    auto* pickup = Driver.Find("Level/CheckInCounter/LuggagePickup")->GetComponent<Brackwell::Dockmere::Level::ProductSender>();
    ASSERT_NE(pickup, nullptr);
    pickup->AddNotCommonProduct(1);
    ASSERT_TRUE(WalkTo("Level/CheckInCounter/LuggagePickup"));
    ASSERT_TRUE(WaitForStep("Load the luggage onto the plane"));
    EXPECT_GE(Player->Character()->ProductsStack().CountOf(Product("Luggage")), 1);
    ASSERT_TRUE(Driver.WaitUntil([&] { return PointerShown(); }, 2.0, "the pointer shows the loading"));
    EXPECT_LT(Flat(PointerAt(), At("Level/DepartureAreaA/LoadingZone")), 0.01f) << "over the plane's loading zone";

    ASSERT_TRUE(WalkTo("Level/DepartureAreaA/LoadingZone"));
    ASSERT_TRUE(WaitForStep("Give Vest"));
    EXPECT_FALSE(PointerShown()) << "the vest step points nowhere";

    // The equipment point is asked, as a passenger's task asks it, while the
    // player stands in its zone.
    auto* point = Driver.Engine().FindFirstObjectOfType<Brackwell::Dockmere::Gameplay::Env::EquipmentPoint>();
    ASSERT_NE(point, nullptr);
    // Back out onto the open quay, then onto the officer's mat.
    ASSERT_TRUE(Driver.SteerAlong({At("Harbour/PlayerRoot"), point->EquipAllowTrigger()->GetTransform().Position()},
                                  [this] { return Where(); }, 0.4f, 40.0));
    ASSERT_TRUE(Driver.WaitUntil([&] { return point->IsEquipPermitted(); }, 2.0, "the player stands at the point"));
    ASSERT_TRUE(WaitForStep("Board a passenger"));
    EXPECT_TRUE(point->IsEquipPermitted());
    ASSERT_TRUE(Driver.WaitUntil([&] { return PointerShown(); }, 2.0, "the pointer shows the gate"));
    EXPECT_LT(Flat(PointerAt(), At("Level/DepartureAreaA/GateOfficerZone")), 0.01f) << "over the gate officer's mat";
    Driver.Session().RunFor(0.5);
    EXPECT_EQ(CurrentDescription(), "Board a passenger") << "later passengers reward nothing more";
    EXPECT_FALSE(KioskSpotShown());
    EXPECT_FALSE(UpgradeStationShown());

    // Boarding: the player stays on the mat until a passenger served at the
    // desk has its vest and waits first at the gate, then lets it through.
    ASSERT_TRUE(Driver.WaitUntil(
        [&] {
            auto head = AreaA().GateCharacterQueue()->GetFirst();
            return head && head->IsReached;
        },
        60.0, "a passenger with a vest waits at the gate"));
    ASSERT_TRUE(Driver.WalkTo("Level/DepartureAreaA/GateOfficerZone", 0.4f, 30.0));
    ASSERT_TRUE(WaitForStep("Launch the plane", 30.0)) << "the passenger took its seat";
    EXPECT_EQ(AreaA().Seats()->TakenCountProp().Value(), 1);
    ASSERT_TRUE(Driver.WaitUntil([&] { return PointerShown(); }, 2.0, "the pointer shows the launch"));
    EXPECT_LT(Flat(PointerAt(), At("Level/DepartureAreaA/LaunchPad")), 0.01f) << "over the launch pad";
    EXPECT_FALSE(KioskSpotShown());

    // The tutorial flight (one passenger, the suitcase loaded before) is
    // ready; the player launches it and waits for it to come back.
    ASSERT_TRUE(Driver.WaitForEvent("DepartureReady", 5.0));
    ASSERT_TRUE(Driver.WaitUntil([&] { return IsActive("Level/DepartureAreaA/LaunchPad/Pad"); }, 2.0, "the launch pad shown"));
    ASSERT_TRUE(Driver.WalkTo("Level/DepartureAreaA/LaunchPad", 0.4f, 30.0));
    Driver.ReleaseJoystick();
    ASSERT_TRUE(Driver.WaitForEvent("DepartureComplete", 30.0));
    ASSERT_TRUE(WaitForStep("Open the harbour kiosk", 5.0));
    EXPECT_EQ(AreaA().PrependingConditionsPassed()->Value(), 1) << "the tutorial flight counts as passed";
    // The assistants' upgrades pad, switched off through the tutorial, is
    // back and opens its screen.
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find("Level/AreaAAssistants/UpgradesZone") != nullptr; }, 1.0,
                                 "the assistants' upgrades pad shows"));
    ASSERT_TRUE(Driver.WalkTo("Level/AreaAAssistants/UpgradesZone", 0.4f, 30.0));
    Driver.ReleaseJoystick();
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find("Hud/AssistantUpgradesScreen") != nullptr; }, 3.0, "its screen opens"));
    ASSERT_TRUE(Driver.PressButton("Hud/AssistantUpgradesScreen/Panel/Close"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find("Hud/AssistantUpgradesScreen") == nullptr; }, 3.0, "and closes"));
    const long long unpaid = Money();
    ASSERT_TRUE(Driver.WalkTo("Level/DepartureAreaA/RewardPile/Zone", 0.5f, 30.0));
    Driver.ReleaseJoystick();
    ASSERT_TRUE(Driver.WaitUntil([&] { return Money() > unpaid; }, 5.0, "the flight's coins collected"));
    const long long paid = Money();

    // A restart at the last step finds it again, with the money and the
    // spot and station it shows. The coins are still flying to the player
    // as the game closes; that costs nothing and logs no error.
    {
        LogCapture capture;
        Restart();
        EXPECT_EQ(capture.Count(LogLevel::Error), 0) << "closing while the coins fly";
    }
    ASSERT_TRUE(WaitForStep("Open the harbour kiosk"));
    EXPECT_EQ(Money(), paid);
    ASSERT_TRUE(Driver.WaitUntil([&] { return KioskSpotShown(); }, 2.0, "the kiosk's spot shows"));
    EXPECT_TRUE(UpgradeStationShown());
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    ASSERT_TRUE(Driver.WalkTo("Level/HarbourKioskUnlock/Zone", 0.4f, 30.0));
    ASSERT_TRUE(Driver.WaitForEvent("Unlock", 10.0));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find(Manager)->ChildCount() == 0; }, 5.0, "the chain has no step left"));
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(Driver.Find("Level/HarbourKioskUnlock/Kiosk"));
}

// The shipped first-flight route up to the luggage step, then a detour: the
// player, suitcase in hand, stands on area A's reward pile (nothing on it yet)
// while the hired officers seat the first passenger and fit vests on every
// passenger the laid passes checked in (the next ones wait at the desk for
// passes nobody brings), and only then walks into the loading zone. The
// suitcase is loaded all the same, and the tutorial waits neither for a vest
// nobody is left to need nor for a boarding the full plane cannot take: it
// moves on to the launch, and the flight goes.
TEST_F(TutorialQuestsTest, ADetourOverTheRewardPileWithTheLuggageStillLoadsItAndTheTutorialReachesTheLaunch) {
    Launch();
    const PlayScript script = PlayScript::Load(std::filesystem::path(DOCKMERE_SOURCE_DIR) / "content/scripts/FirstFlight.json");
    ASSERT_GE(script.Commands().size(), 9u);
    ASSERT_EQ(PlayScript::Describe(script.Commands()[8]), "WalkTo Level/DepartureAreaA/LoadingZone (30 s)")
        << "the route's luggage step has moved";
    std::ostringstream log;
    ASSERT_TRUE(GameDriver::Assert(script.Run(Driver.Play(), log, 1, 8))) << log.str();
    ASSERT_TRUE(WaitForStep("Load the luggage onto the plane"));
    const auto luggage = Product("Luggage");
    auto& stack = Player->Character()->ProductsStack();
    const int carried = stack.CountOf(luggage);
    ASSERT_GE(carried, 1);
    ASSERT_TRUE(Driver.WaitUntil([&] { return PointerShown(); }, 2.0, "the pointer shows the loading"));
    EXPECT_LT(Flat(PointerAt(), At("Level/DepartureAreaA/LoadingZone")), 0.01f) << "the pointer stands over the loading zone";
    EXPECT_GT(Flat(PointerAt(), At("Level/DepartureAreaA/RewardPile/Zone")), 1.0f) << "not over the reward pile";
    const std::string camera = std::string(Manager) + "/TutorialLoadLuggage/Quest_Running/StartMoveCameraTarget";
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find(camera) != nullptr; }, 3.0, "the camera flies to the loading"));
    EXPECT_LT(Flat(Driver.Find(camera)->GetTransform().Position() - Current()->CameraOffset(), At("Level/DepartureAreaA/LoadingZone")),
              0.01f);

    ASSERT_TRUE(Driver.WalkTo("Level/DepartureAreaA/RewardPile/Zone", 0.5f, 30.0));
    ASSERT_TRUE(Driver.StandStill(4.0));
    auto& seats = *AreaA().Seats();
    auto& gateLine = *AreaA().GateCharacterQueue();
    ASSERT_TRUE(Driver.WaitUntil([&] { return seats.TakenCountProp().Value() >= 1; }, 60.0, "the first passenger sits"));
    // Long enough for the officers to fit the other checked-in passengers.
    ASSERT_TRUE(Driver.StandStill(40.0));
    auto* equipmentLine =
        Driver.Find("Level/DepartureAreaA/EquipmentQueue")->GetComponent<Brackwell::Dockmere::Gameplay::Queues::CharacterQueue>();
    ASSERT_NE(equipmentLine, nullptr);
    ASSERT_EQ(equipmentLine->Count(), 0) << "every passenger with a pass has had a vest; the rest wait at the desk";
    ASSERT_GE(gateLine.Count(), 1);
    EXPECT_EQ(CurrentDescription(), "Load the luggage onto the plane") << "the player is still on the detour";
    EXPECT_EQ(stack.CountOf(luggage), carried) << "the empty pile takes nothing and gives nothing";
    EXPECT_TRUE(IsActive("Level/DepartureAreaA/Board/Panel")) << "the flight board still shows what the flight needs";

    ASSERT_TRUE(Driver.WalkTo("Level/DepartureAreaA/LoadingZone", 0.5f, 30.0));
    auto& cargo = *AreaA().ProductConditionStatesStorage();
    ASSERT_TRUE(cargo.HasConditionStateProp(luggage));
    ASSERT_TRUE(Driver.WaitUntil([&] { return cargo.GetConditionStateProp(luggage).Value().IsMet(); }, 5.0, "the suitcase is loaded"));
    EXPECT_EQ(stack.CountOf(luggage), carried - 1);
    ASSERT_TRUE(WaitForStep("Launch the plane", 60.0)) << "the tutorial moves on past the vest and the seat already given";
    EXPECT_EQ(seats.TakenCountProp().Value(), 1);
    ASSERT_TRUE(Driver.WaitUntil([&] { return PointerShown(); }, 2.0, "the pointer shows the launch"));
    EXPECT_LT(Flat(PointerAt(), At("Level/DepartureAreaA/LaunchPad")), 0.01f);

    ASSERT_TRUE(Driver.WaitUntil([&] { return IsActive("Level/DepartureAreaA/LaunchPad/Pad"); }, 5.0, "the launch pad shown"));
    ASSERT_TRUE(Driver.WalkTo("Level/DepartureAreaA/LaunchPad", 0.4f, 30.0));
    Driver.ReleaseJoystick();
    ASSERT_TRUE(Driver.WaitForEvent("DepartureComplete", 30.0));
    ASSERT_TRUE(WaitForStep("Open the harbour kiosk", 5.0));
    EXPECT_EQ(AreaA().PrependingConditionsPassed()->Value(), 1) << "the tutorial flight counts as passed";
}

struct StepLook {
    int step;
    std::string description;
    bool kioskSpot;
    bool upgradeStation;
    bool assistantsPad;
};

TEST_F(TutorialQuestsTest, ASaveAtEveryStepShowsTheHarbourAsThatStepWantsIt) {
    const std::vector<StepLook> steps = {
        {0, "Lay boarding passes on the desk", false, false, false},
        {1, "Pick up the checked-in luggage", false, false, false},
        {2, "Load the luggage onto the plane", false, false, false},
        {3, "Give Vest", false, false, false},
        {4, "Board a passenger", false, false, false},
        {5, "Launch the plane", false, false, false},
        {6, "Open the harbour kiosk", true, true, true},
        {Brackwell::Dockmere::Testing::TutorialSteps, "<none>", true, true, true},
    };
    for (const auto& look : steps) {
        SCOPED_TRACE(look.description);
        Brackwell::Dockmere::Testing::SaveTutorialAt(Driver.DataDir(), look.step);
        Launch();
        Driver.Session().RunFor(1.0);
        EXPECT_EQ(CurrentDescription(), look.description);
        EXPECT_EQ(KioskSpotShown(), look.kioskSpot);
        EXPECT_EQ(UpgradeStationShown(), look.upgradeStation);
        EXPECT_EQ(Driver.Find("Level/AreaAAssistants/UpgradesZone") != nullptr, look.assistantsPad) << "the assistants' upgrades pad";
        EXPECT_TRUE(Driver.Find("Level/DepartureAreaA/GateOfficerZone/Mat")) << "the gate stays open for the tutorial's boarding";
        if (look.step <= Brackwell::Dockmere::Testing::TutorialKioskStep) {
            auto* area = Driver.Find("Level/DepartureAreaA")->GetComponent<Brackwell::Dockmere::Level::Departures::DepartureArea>();
            EXPECT_EQ(area->PrependingConditionsPassed()->Value(), look.step == Brackwell::Dockmere::Testing::TutorialKioskStep ? 1 : 0)
                << "the first flight counts as passed from the kiosk step on";
        }
        Player.reset();
        Driver.Close();
    }
}

TEST_F(TutorialQuestsTest, OpeningTheKioskEndsTheTutorialAndTheHarbourStaysOpen) {
    Brackwell::Dockmere::Testing::SaveTutorialAt(Driver.DataDir(), Brackwell::Dockmere::Testing::TutorialKioskStep);
    // The wallet as the first flight leaves it: the 30 it starts with and the flight's 100.
    Brackwell::Dockmere::Testing::SaveMoney(Driver.DataDir(), 130);
    Launch();
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    ASSERT_TRUE(WaitForStep("Open the harbour kiosk"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return PointerShown(); }, 2.0, "the pointer shows"));
    EXPECT_LT(Flat(PointerAt(), At("Level/HarbourKioskUnlock")), 0.01f);
    ASSERT_TRUE(Driver.WaitUntil([&] { return KioskSpotShown(); }, 2.0, "the spot shows"));
    ASSERT_TRUE(Driver.SteerAlong({At("Level/HarbourKioskUnlock/Zone")}, [this] { return Where(); }, 0.4f, 30.0));
    ASSERT_TRUE(Driver.WaitForEvent("Unlock", 10.0));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Current() == nullptr; }, 3.0, "the kiosk quest is done"));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find(Manager)->ChildCount() == 0; }, 5.0, "the chain has no step left"));
    EXPECT_TRUE(UpgradeStationShown());

    Restart();
    EXPECT_EQ(Current(), nullptr) << "the tutorial stays over";
    EXPECT_EQ(Driver.Find(Manager)->ChildCount(), 0u);
    EXPECT_TRUE(UpgradeStationShown());
    EXPECT_FALSE(KioskSpotShown()) << "the kiosk is open: its spot is gone";
    EXPECT_TRUE(Driver.Find("Level/HarbourKioskUnlock/Kiosk"));
}

} // namespace
