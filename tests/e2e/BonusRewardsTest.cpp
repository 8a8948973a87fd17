// The bonus rewards in the shipped game. With the default remote settings
// ("ExtraReward" unanswered) the held start-ups are the switched-off kinds:
// no offer however long the app was away, the heads-up free-reward button and
// the cash machine's views hidden. With the data folder's settings file
// switching "ExtraReward" on, the offline-profit start-up (which the gameplay
// start-up holds without running; the test runs it as a start-up that does
// would) stores the moment the app leaves, and a launch two hours later on
// the wall clock offers the popup, which pays.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "foundation/app/ManualWallClock.hpp"
#include "foundation/prefs/IPrefsService.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "progression/free_reward/FreeRewardDisabledStartup.hpp"
#include "progression/free_reward/FreeRewardStartup.hpp"
#include "progression/free_reward/IFreeRewardStartup.hpp"
#include "progression/offline_profit/IOfflineProfitStartup.hpp"
#include "progression/offline_profit/OfflineProfitRewardService.hpp"
#include "progression/offline_profit/OfflineProfitStartup.hpp"
#include "progression/offline_profit/StubOfflineProfitStartup.hpp"
#include "foundation/persistence/IPersistenceService.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "shell/persistence/DeparturesStartedPersistentComponent.hpp"
#include "shell/settings/DataFolderRemoteSettingsService.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/support/GameDriver.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace std::chrono_literals;
namespace OfflineProfit = Brackwell::Dockmere::OfflineProfit;
namespace FreeReward = Brackwell::Dockmere::FreeReward;
using Brackwell::Dockmere::Testing::GameDriver;

// Tests look the popup up by this path and take a null result from Find as "no popup".
constexpr const char* PopupPath = "Hud/OfflineProfitPopup";
// Taken from the reward service itself, so the HasKey checks follow a change of the key. With a
// copied string, the check that nothing is stored would go on passing against a name no longer in
// use.
constexpr std::string_view PauseKey = OfflineProfit::OfflineProfitRewardService::AppPauseTimestampPrefsKey;

// Fixture for tests that may launch the game more than once on one data folder and one clock. A
// test writes the settings file first if it needs one, then launches; to simulate time away it
// closes the driver, advances Wall and launches again.
class BonusRewardsTest : public ::testing::Test {
protected:
    // Installed before the first launch. The settings and the fixture share one clock object, so a
    // later Wall->Advance is seen by the next launch without setting it again.
    void SetUp() override { Driver.Settings().Project.WallClock = Wall; }

    // Call before Launch. The folder is created first because an ofstream creates a file but no
    // missing directories. The stream is a temporary, closed at the end of the statement, so the
    // text is on disk before the game boots. The text is not checked here, which lets a test pass
    // in an unfitting value.
    void WriteSettings(const char* json) {
        std::filesystem::create_directories(Driver.DataDir());
        std::ofstream(Driver.DataDir() / std::string(Brackwell::Dockmere::Settings::DataFolderRemoteSettingsService::FileName))
            << json;
    }
    void SwitchExtraRewardOn() { WriteSettings(R"({"ExtraReward": 1})"); }
    // Returns void because the fatal gtest assertions can't be used in a function that returns a
    // value.
    void Launch() {
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
    }
    // Looks the scene up on each call, so after a relaunch it gives the new launch's container.
    // Null when there is no Gameplay scene.
    std::shared_ptr<Container> Scope() const {
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        return gameplay ? Driver.Session().Context().SceneContainer(*gameplay) : nullptr;
    }
    // Comes from the project container, while the start-ups are resolved from the gameplay scene's
    // container.
    std::shared_ptr<Brackwell::Utils::Prefs::IPrefsService> Prefs() const {
        return Driver.Session().Context().Project().Resolve<Brackwell::Utils::Prefs::IPrefsService>();
    }
    long long Money() const { return Driver.WalletAmount("Money"); }
    bool IsActive(const char* path) const { return Driver.IsActive(path); }

    // Declared before Driver: members are destroyed in reverse order, so the fixture's hold on the
    // clock outlasts the driver.
    std::shared_ptr<Brackwell::Utils::App::ManualWallClock> Wall = std::make_shared<Brackwell::Utils::App::ManualWallClock>();
    GameDriver Driver;
};

TEST_F(BonusRewardsTest, ByDefaultNothingIsOfferedAndTheButtonAndTheCashMachinesViewsStayHidden) {
    Launch();
    {
        // The braces drop this shared pointer before Driver.Close(), so the test doesn't keep the
        // first launch's container.
        auto scope = Scope();
        ASSERT_NE(scope, nullptr);
        // The cast on the resolved interface shows which implementation the settings chose: null
        // would mean another kind was bound.
        EXPECT_NE(dynamic_cast<OfflineProfit::StubOfflineProfitStartup*>(
                      scope->Resolve<OfflineProfit::IOfflineProfitStartup>().get()),
                  nullptr);
        EXPECT_NE(dynamic_cast<FreeReward::FreeRewardDisabledStartup*>(scope->Resolve<FreeReward::IFreeRewardStartup>().get()),
                  nullptr);
    }
    Driver.Session().RunFor(3);
    // Existence is asserted first, so that the false below speaks of a hidden object and not of a
    // wrong path.
    ASSERT_NE(Driver.Find("Hud/FreeRewardButton", false), nullptr);
    EXPECT_FALSE(IsActive("Hud/FreeRewardButton"));
    ASSERT_NE(Driver.Find("Level/FreeRewardCashMachine", false), nullptr);
    EXPECT_FALSE(IsActive("Level/FreeRewardCashMachine/Views/Reward"));
    EXPECT_FALSE(IsActive("Level/FreeRewardCashMachine/Views/Waiting"));

    Driver.Close();
    // Moved between Close and Launch, so the second launch sees a two-hour absence.
    Wall->Advance(2h);
    Launch();
    // The close above was the chance to store a moment, so the absence of the key covers the
    // leaving side and the popup checks below the returning side.
    EXPECT_FALSE(Prefs()->HasKey(PauseKey)) << "switched off, no pause moment is stored";
    Driver.Session().RunFor(2);
    EXPECT_EQ(Driver.Find(PopupPath, false), nullptr);
    EXPECT_EQ(Driver.Analytics().Count("OfflineProfitPopupShow"), 0);

    // Run as a start-up would: the switched-off kinds still offer nothing,
    // and the free reward's one hides the cash machine itself.
    Scope()->Resolve<OfflineProfit::IOfflineProfitStartup>()->Run();
    Scope()->Resolve<FreeReward::IFreeRewardStartup>()->Run();
    Driver.Session().RunFor(1);
    EXPECT_EQ(Driver.Find(PopupPath, false), nullptr);
    EXPECT_FALSE(IsActive("Hud/FreeRewardButton"));
    // Looks at the machine's model, where the checks before the run looked at its two views.
    EXPECT_FALSE(IsActive("Level/FreeRewardCashMachine/Model"));
}

// Two launches: the first sets up the storing and offers nothing, the second finds the stored
// moment, offers, and pays once the button is pressed.
TEST_F(BonusRewardsTest, SwitchedOnALaunchTwoHoursAfterThePauseOffersTheOfflineProfitAndPaysIt) {
    SwitchExtraRewardOn();
    Launch();
    EXPECT_NE(dynamic_cast<OfflineProfit::OfflineProfitStartup*>(
                  Scope()->Resolve<OfflineProfit::IOfflineProfitStartup>().get()),
              nullptr);
    EXPECT_NE(dynamic_cast<FreeReward::FreeRewardStartup*>(Scope()->Resolve<FreeReward::IFreeRewardStartup>().get()),
              nullptr);
    // Has to run in this launch too: it is the running start-up that stores the moment when the
    // app leaves, and the second launch depends on that.
    Scope()->Resolve<OfflineProfit::IOfflineProfitStartup>()->Run();
    Driver.Session().RunFor(5);
    EXPECT_EQ(Driver.Find(PopupPath, false), nullptr) << "a first launch has no moment to offer from";
    Driver.Close();

    Wall->Advance(2h);
    Launch();
    // Checked before the second Run, since making the offer removes the key.
    EXPECT_TRUE(Prefs()->HasKey(PauseKey)) << "the pause and the quit stored the moment";
    // The payment is checked as a difference from this balance, so the test doesn't depend on what
    // the wallet starts with.
    const long long before = Money();
    Scope()->Resolve<OfflineProfit::IOfflineProfitStartup>()->Run();
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find(PopupPath) != nullptr; }, 2, "the offline-profit popup"));
    EXPECT_EQ(Driver.Analytics().Count("OfflineProfitPopupShow"), 1);
    EXPECT_FALSE(Prefs()->HasKey(PauseKey)) << "the offer consumed the moment";
    ASSERT_TRUE(Driver.PressButton(std::string(PopupPath) + "/Panel/Collect"));
    // The balance is compared after the hide event, not right after the press, which gives the
    // payment time to arrive.
    ASSERT_TRUE(Driver.WaitForEvent("OfflineProfitPopupHide", 3));
    // One flight of area A at its first level pays 100, rounded up to tens.
    EXPECT_EQ(Money(), before + 100);
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.Find(PopupPath, false) == nullptr; }, 1, "the popup gone"));
}

TEST_F(BonusRewardsTest, SwitchedOnAfterTheFirstDepartureTheCashMachinePaysThePlayerForAVideo) {
    SwitchExtraRewardOn();
    Launch();
    // Kept for the whole test, which has a single launch; the player service is resolved from it
    // further down.
    auto scope = Scope();
    Scope()->Resolve<FreeReward::IFreeRewardStartup>()->Run();
    Driver.Session().RunFor(1);
    EXPECT_FALSE(IsActive("Level/FreeRewardCashMachine/Views/Waiting")) << "no departure has started yet";

    // The first departure of area A, as its saved count records it.
    auto areaId = std::dynamic_pointer_cast<const Brackwell::Dockmere::Level::LevelObjectPersistenceId>(
        Driver.Session().Context().Content().Ids().Find("DepartureAreaA"));
    // The cast gives null both for an unknown name and for an id of another type, so this guards
    // against either.
    ASSERT_NE(areaId, nullptr);
    auto persistence = Driver.Session().Context().Project().Resolve<Brackwell::Utils::Persistence::IPersistenceService>();
    // Works whether or not the save already holds a count for area A. Writing it while the game
    // runs stands in for a real flight: the start-up run above has to react to the change within
    // the second simulated next.
    Brackwell::Utils::Persistence::PersistenceServiceExtension::GetOrAddComponent<
        Brackwell::Dockmere::Persistence::DeparturesStartedPersistentComponent>(*persistence, areaId)
        ->SetValue(1);
    Driver.Session().RunFor(1);
    EXPECT_TRUE(IsActive("Level/FreeRewardCashMachine/Views/Waiting")) << "counting down to the first reward";
    EXPECT_FALSE(IsActive("Hud/FreeRewardButton"));

    // The limit must stay longer than the countdown to the first reward, or the wait gives up too
    // early.
    ASSERT_TRUE(Driver.WaitForEvent("FreeRewardActivated", 125));
    // Gives the views and the button two frames to follow the event.
    Driver.Session().RunFrames(2);
    EXPECT_TRUE(IsActive("Level/FreeRewardCashMachine/Views/Reward"));
    EXPECT_TRUE(IsActive("Hud/FreeRewardButton"));

    auto player = scope->Resolve<Brackwell::Dockmere::Gameplay::Player::IPlayerCharacterService>();
    GameObject* zone = Driver.Find("Level/FreeRewardCashMachine/Zone");
    ASSERT_NE(zone, nullptr);
    const Vector3 target = zone->GetTransform().Position();
    const long long before = Money();
    ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
    Driver.Session().RunFrames(2);
    // The position is passed as a lambda so that steering can read it afresh as the player moves.
    ASSERT_TRUE(Driver.SteerAlong({target}, [&] { return player->Character()->GetTransform().Position(); }, 0.5f, 20));
    // Two seconds in the zone, then the stand-in video of a second, watched.
    ASSERT_TRUE(Driver.WaitForEvent("FreeRewardIncome", 6));
    // One flight of area A (100) times 1.5.
    EXPECT_EQ(Money(), before + 150);
    Driver.Session().RunFrames(2);
    EXPECT_FALSE(IsActive("Hud/FreeRewardButton")) << "the claimed reward is gone";
    // Claiming starts the cycle again: the machine goes back to its waiting view.
    EXPECT_TRUE(IsActive("Level/FreeRewardCashMachine/Views/Waiting"));
}

TEST_F(BonusRewardsTest, ABadSettingsFileStopsTheLaunchNamingTheFileAndTheKey) {
    // Valid JSON, but a list where the switch expects a number, so it is the value that must be
    // refused.
    WriteSettings(R"({"ExtraReward": [1]})");
    // Collects the failure from either way it can surface: a start-up error kept by the session,
    // or an exception out of the boot.
    std::string reason;
    try {
        Driver.Boot();
        // The result is ignored on purpose: gameplay isn't expected, and the reason is read
        // afterwards.
        Driver.WaitForGameplay(5);
        reason = Driver.Session().StartupError();
    } catch (const std::exception& e) {
        reason = e.what();
    }
    // Spelled out here, while WriteSettings uses the FileName constant, so renaming the file means
    // changing this line too.
    EXPECT_NE(reason.find("RemoteSettings.json"), std::string::npos) << reason;
    EXPECT_NE(reason.find("ExtraReward"), std::string::npos) << reason;
}

} // namespace
