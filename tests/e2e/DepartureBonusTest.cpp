// The departure bonus crate in the shipped game. With the data folder's
// settings file switching "ExtraReward" on, the third departure of the game
// brings the crate beside area A's plane once the flight's coins have
// landed; a tap on its video button or on the crate itself (the stand-in
// network's video plays to its end) opens it and its items pay the bonus onto the reward pile, which
// the player then collects. With the default settings the crate never shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundation/persistence/IPersistenceService.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/departures/DepartureAreaProductSender.hpp"
#include "level/departures/DepartureBonusPresenter.hpp"
#include "level/departures/IDepartureBonusPresenter.hpp"
#include "level/departures/StubDepartureBonusPresenter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "platform/ui/Text.hpp"
#include "shell/persistence/DeparturesStartedPersistentComponent.hpp"
#include "shell/settings/DataFolderRemoteSettingsService.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/player/IPlayerCharacterService.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Level::Departures;
using Brackwell::Dockmere::Gameplay::Player::IPlayerCharacterService;
using Brackwell::Dockmere::Products::ProductPersistenceId;
using Brackwell::Dockmere::Testing::GameDriver;

constexpr const char* Crate = "Level/DepartureAreaA/BonusCrate/Crate";
constexpr const char* VideoButton = "Level/DepartureAreaA/BonusCrate/Crate/Panel/Body/Video";

class DepartureBonusTest : public ::testing::Test {
protected:
    void SwitchExtraRewardOn() {
        std::filesystem::create_directories(Driver.DataDir());
        std::ofstream(Driver.DataDir() / std::string(Brackwell::Dockmere::Settings::DataFolderRemoteSettingsService::FileName))
            << R"({"ExtraReward": 1})";
    }
    void Launch() {
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        Player = Driver.Session().Context().SceneContainer(*gameplay)->Resolve<IPlayerCharacterService>();
        GameObject* area = Driver.Find("Level/DepartureAreaA");
        ASSERT_NE(area, nullptr);
        Area = area->GetComponent<DepartureArea>();
        ASSERT_NE(Area, nullptr);
        ASSERT_NE(Area->SubContainer(), nullptr);
        Bonus = Area->SubContainer()->Resolve<IDepartureBonusPresenter>();
        ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
        Driver.Session().RunFrames(2);
    }
    void TearDown() override {
        Bonus.reset();
        Player.reset();
    }

    // Area A has started two departures already; the next one is the third.
    void TwoDeparturesStartedBefore() {
        auto areaId = std::dynamic_pointer_cast<const Brackwell::Dockmere::Level::LevelObjectPersistenceId>(
            Driver.Session().Context().Content().Ids().Find("DepartureAreaA"));
        ASSERT_NE(areaId, nullptr);
        auto persistence = Driver.Session().Context().Project().Resolve<Brackwell::Utils::Persistence::IPersistenceService>();
        Brackwell::Utils::Persistence::PersistenceServiceExtension::GetOrAddComponent<
            Brackwell::Dockmere::Persistence::DeparturesStartedPersistentComponent>(*persistence, areaId)
            ->SetValue(2);
    }
    std::shared_ptr<const ProductPersistenceId> Product(const std::string& name) const {
        return Driver.IdAsset<ProductPersistenceId>(name);
    }
    Vector3 Where() const { return Player->Character()->GetTransform().Position(); }
    Vector3 At(const char* path) const { return Driver.PositionOf(path); }
    bool IsActive(const char* path) const { return Driver.IsActive(path); }
    long long Money() const { return Driver.WalletAmount("Money"); }
    int PileCount() const {
        auto* pile = Driver.Find("Level/DepartureAreaA/RewardPile/Pile")->GetComponent<Brackwell::Dockmere::ItemsStacking::ProductsStack>();
        return pile->CountOf(Product("Money"));
    }
    int SavedPileCount() const {
        return Driver.Find("Level/DepartureAreaA/RewardPile")->GetComponent<DepartureAreaProductSender>()->ProductsAmountProp().Value();
    }
    // One tutorial flight (a passenger, a suitcase), launched from the pad,
    // flown and returned.
    void FlyOnce() {
        Area->ReserveSeat();
        Area->TakeSeat();
        Player->Character()->ProductsStack().Push({Product("Luggage"), false});
        ASSERT_TRUE(Driver.SteerAlong({At("Level/DepartureAreaA/LoadingZone")}, [this] { return Where(); }, 0.5f, 20.0));
        ASSERT_TRUE(Driver.WaitForEvent("DepartureReady", 3.0));
        ASSERT_TRUE(Driver.WaitUntil([&] { return IsActive("Level/DepartureAreaA/LaunchPad/Pad"); }, 1.0, "the launch pad shown"));
        ASSERT_TRUE(Driver.SteerAlong({At("Level/DepartureAreaA/LaunchPad")}, [this] { return Where(); }, 0.4f, 20.0));
        Driver.ReleaseJoystick();
        ASSERT_TRUE(Driver.WaitUntil([&] { return Area->IsFlightPlaying(); }, 2.5, "the launch"));
        ASSERT_TRUE(Driver.WaitForEvent("DepartureComplete", 12.0));
    }

    // The crate stands off to the side of the launch pad, beyond the
    // portrait screen's edge: the player walks up to a spot short of it and
    // to its left (clear of the level-up pad in front of it), so the
    // following camera shows it, panel and all.
    void WalkUpToTheCrate() {
        const Vector3 crate = At(Crate);
        ASSERT_TRUE(Driver.SteerAlong({crate + Vector3(-3.0f, 0.0f, -2.0f)}, [this] { return Where(); }, 0.4f, 15.0));
        Driver.ReleaseJoystick();
        Driver.Session().RunFor(1.5);
    }

    GameDriver Driver;
    std::shared_ptr<IPlayerCharacterService> Player;
    std::shared_ptr<IDepartureBonusPresenter> Bonus;
    DepartureArea* Area = nullptr;
};

TEST_F(DepartureBonusTest, SwitchedOnTheThirdDepartureOffersTheCrateAndItsWatchedVideoPaysThePile) {
    SwitchExtraRewardOn();
    Launch();
    ASSERT_NE(dynamic_cast<DepartureBonusPresenter*>(Bonus.get()), nullptr) << "the setting binds the crate's offer";
    EXPECT_FALSE(IsActive(Crate)) << "the crate waits hidden";
    TwoDeparturesStartedBefore();
    FlyOnce();

    // The flight's 100 pays 10 coins; then the crate offers twice that.
    ASSERT_TRUE(Driver.WaitForEvent("DepartureBonusShow", 5.0));
    EXPECT_TRUE(IsActive(Crate));
    EXPECT_EQ(PileCount(), 10);
    auto* amount = Driver.Find("Level/DepartureAreaA/BonusCrate/Crate/Panel/Body/Amount")->GetComponent<Text>();
    EXPECT_EQ(amount->GetText(), "+200");

    // The panel is a world-space canvas: the tap on its button goes through
    // the event system, which sees the panel through the game camera.
    ASSERT_NE(Driver.Find(VideoButton), nullptr) << "the offer's panel is shown";
    WalkUpToTheCrate();
    ASSERT_TRUE(Driver.PressButton(VideoButton));
    ASSERT_TRUE(Driver.WaitForEvent("DepartureBonusIncome", 6.0)) << "the stand-in video plays to its end, then the crate opens";
    const auto* click = Driver.Analytics().Find("DepartureBonusClick");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Params.Get<std::string>("Placement"), "Button");
    EXPECT_EQ(click->Params.Get<std::string>("Name"), "DepartureAreaA");
    EXPECT_EQ(Driver.Analytics().Count("DepartureBonusSkipped"), 0);
    EXPECT_EQ(PileCount(), 30) << "the bonus's 20 coins joined the flight's 10";
    EXPECT_EQ(SavedPileCount(), 30);
    Driver.Session().RunFrames(2);
    EXPECT_FALSE(IsActive(Crate)) << "the opened crate is gone";

    const long long before = Money();
    ASSERT_TRUE(Driver.SteerAlong({At("Level/DepartureAreaA/RewardPile/Zone")}, [this] { return Where(); }, 0.5f, 20.0));
    Driver.ReleaseJoystick();
    ASSERT_TRUE(Driver.WaitUntil([&] { return Money() == before + 300; }, 3.0, "the pile paid, bonus and all"));
}

TEST_F(DepartureBonusTest, ATapOnTheCrateItselfCountsAsTheCratesOwnClick) {
    SwitchExtraRewardOn();
    Launch();
    TwoDeparturesStartedBefore();
    FlyOnce();
    ASSERT_TRUE(Driver.WaitForEvent("DepartureBonusShow", 5.0));

    // The crate's tap area is a trigger: the game camera's ray finds it
    // through the event system, as a player's tap on the crate would, in
    // front of the joystick's whole-screen input area.
    WalkUpToTheCrate();
    ASSERT_TRUE(Driver.PressButton(Crate));
    ASSERT_TRUE(Driver.WaitForEvent("DepartureBonusIncome", 6.0));
    const auto* click = Driver.Analytics().Find("DepartureBonusClick");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Params.Get<std::string>("Placement"), "Collider");
    EXPECT_EQ(Driver.Analytics().Count("DepartureBonusClick"), 1);
    EXPECT_EQ(PileCount(), 30) << "the bonus's 20 coins joined the flight's 10";
}

TEST_F(DepartureBonusTest, ByDefaultTheThirdDepartureBringsNoCrate) {
    Launch();
    ASSERT_NE(dynamic_cast<StubDepartureBonusPresenter*>(Bonus.get()), nullptr) << "switched off, the stub stands in";
    TwoDeparturesStartedBefore();
    FlyOnce();
    ASSERT_TRUE(Driver.WaitUntil([&] { return PileCount() == 10; }, 4.0, "the flight's coins on the pile"));
    Driver.Session().RunFor(3.0);
    EXPECT_FALSE(IsActive(Crate));
    EXPECT_EQ(Driver.Analytics().Count("DepartureBonusShow"), 0);
    EXPECT_EQ(PileCount(), 10) << "only the flight's own reward";
}

} // namespace
