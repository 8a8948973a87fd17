// The shipped harbour's zones act for a player who arrives the awkward way:
// sliding along the quay's walkable edge, or pushing out over that edge and
// held there by the navigation mesh, or stopping just over a pad's rim. The
// moment the player's capsule overlaps a zone's box the zone hears it (within
// a physics step), and the zone's station acts while the player stands still.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/geometric.hpp>

#include "level/departures/DepartureArea.hpp"
#include "level/departures/DepartureButton.hpp"
#include "level/stations/ProductSender.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/ShapeQueries.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "shell/startup/ProjectContext.hpp"
#include "tests/support/GameDriver.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/player/IPlayerCharacterService.hpp"
#include "world/stacking/ProductsStack.hpp"
#include "world/triggers/CharacterTrigger.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Gameplay::Characters::CharacterIdsProvider;
using Brackwell::Dockmere::Gameplay::Player::IPlayerCharacterService;
using Brackwell::Dockmere::Gameplay::Triggers::CharacterTrigger;
using Brackwell::Dockmere::Products::ProductPersistenceId;
using Brackwell::Dockmere::Testing::GameDriver;

class ZoneArrivalTest : public ::testing::Test {
protected:
    GameDriver Driver;
    std::shared_ptr<IPlayerCharacterService> Player;

    void SetUp() override {
        Driver.Boot();
        ASSERT_TRUE(Driver.WaitForGameplay());
        Scene* gameplay = Driver.Engine().FindScene("Gameplay");
        Player = Driver.Session().Context().SceneContainer(*gameplay)->Resolve<IPlayerCharacterService>();
        ASSERT_NE(Player->Character(), nullptr);
        ASSERT_TRUE(Driver.PressButton("Canvas/MoveHand"));
        Driver.Session().RunFrames(2);
    }

    Vector3 Where() const { return Player->Character()->GetTransform().Position(); }
    WorldShape Capsule() const {
        return Player->Character()->GetGameObject().GetComponent<CharacterController>()->ComputeWorldShape();
    }
    const CharacterIdsProvider& Ids() const {
        return *Player->Character()->GetGameObject().GetComponent<CharacterIdsProvider>();
    }
    static WorldShape Box(GameObject& zone) { return zone.GetComponent<Collider>()->ComputeWorldShape(); }

    // Holds the joystick along direction for at most seconds, stopping once
    // the capsule has overlapped the zone's box for a while (pressed on past
    // its rim or held at the mesh's edge); fails when the zone has not heard
    // the player one physics step after the overlap began, or lost it while
    // the overlap lasted.
    ::testing::AssertionResult PushInto(GameObject& zone, const Vector3& direction, double seconds,
                                        double holdInside) {
        auto* trigger = zone.GetComponent<CharacterTrigger>();
        if (!trigger) return ::testing::AssertionFailure() << zone.Name() << " has no character trigger";
        const double end = Driver.Session().GameSeconds() + seconds;
        double overlapSince = -1;
        while (Driver.Session().GameSeconds() < end) {
            if (auto held = Driver.HoldJoystickToward(Where(), Where() + direction); !held) return held;
            const bool overlap = ShapeQueries::Overlap(Box(zone), Capsule());
            const double now = Driver.Session().GameSeconds();
            if (!overlap) {
                overlapSince = -1;
                continue;
            }
            if (overlapSince < 0) overlapSince = now;
            // One step late at most: the overlap is measured after this frame's last step.
            if (!trigger->Contains(Ids()) && now - overlapSince > 0.05) {
                const Vector3 at = Where();
                Driver.ReleaseJoystick();
                return ::testing::AssertionFailure()
                       << zone.Name() << " has not heard the player " << (now - overlapSince)
                       << " s after its capsule began to overlap the box; player at (" << at.x << ", " << at.y
                       << ", " << at.z << ")";
            }
            if (now - overlapSince >= holdInside) {
                Driver.ReleaseJoystick();
                return ::testing::AssertionSuccess();
            }
        }
        Driver.ReleaseJoystick();
        return ::testing::AssertionFailure() << "the player never stood in " << zone.Name() << " for " << holdInside << " s";
    }
};

// The check-in counter's luggage pickup: the quay's walkable edge runs
// through the pad's far half, so a player can slide into it along the edge
// from either side, or walk out over the edge and be held on it.
TEST_F(ZoneArrivalTest, TheLuggagePickupServesAPlayerHeldOnTheQuaysEdge) {
    GameObject* pad = Driver.Find("Level/CheckInCounter/LuggagePickup");
    ASSERT_NE(pad, nullptr);
    auto* sender = pad->GetComponent<Brackwell::Dockmere::Level::ProductSender>();
    ASSERT_NE(sender, nullptr);
    const auto luggage = Driver.IdAsset<ProductPersistenceId>("Luggage");
    ASSERT_NE(luggage, nullptr);
    const Vector3 centre = Box(*pad).Center;

    struct Arrival {
        const char* Name;
        // Where the player starts, from the pad's centre on the ground.
        Vector3 From;
        // Which way the joystick is held from there.
        Vector3 Toward;
        // How long it is held once the capsule overlaps the pad: sliding
        // along the edge, until the player is about over the pad's middle.
        double HoldInside;
    };
    const Arrival arrivals[] = {
        {"along the edge from the east", {4.0f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.6f}, 0.3},
        {"along the edge from the west", {-4.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.6f}, 0.3},
        {"out over the edge through the near half", {0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 1.0f}, 1.0},
        {"diagonally out over the edge", {2.5f, 0.0f, -2.5f}, {-1.0f, 0.0f, 1.0f}, 0.3},
    };
    for (const Arrival& arrival : arrivals) {
        SCOPED_TRACE(arrival.Name);
        // Well away first, so each arrival is a fresh entry.
        ASSERT_TRUE(Driver.SteerAlong({Vector3(centre.x, 0.0f, centre.z - 5.0f)}, [this] { return Where(); }, 0.4f, 20.0));
        Driver.Session().RunFor(0.3);
        ASSERT_FALSE(pad->GetComponent<CharacterTrigger>()->Contains(Ids()));
        ASSERT_TRUE(Driver.SteerAlong({Vector3(centre.x, 0.0f, centre.z) + arrival.From}, [this] { return Where(); }, 0.3f, 20.0));
        Driver.Session().RunFor(0.3);

        const int carried = Player->Character()->ProductsStack().Count();
        sender->AddNotCommonProduct(1);
        const int onThePile = sender->ProductsAmountProp().Value();
        ASSERT_TRUE(PushInto(*pad, arrival.Toward, 6.0, arrival.HoldInside));
        EXPECT_TRUE(Driver.WaitUntil([&] { return Player->Character()->ProductsStack().Count() > carried; }, 2.0,
                                     "the pickup hands the player a suitcase"));
        EXPECT_LT(sender->ProductsAmountProp().Value(), onThePile);
    }
}

// Area A's launch pad, come at from the quay's side toward the parked plane:
// the player that stops just over the pad's rim, or walks on and stops with
// its capsule still over the pad's far rim, fills it and launches the flight.
TEST_F(ZoneArrivalTest, TheLaunchPadFillsForAPlayerJustOverItsRim) {
    auto* area = Driver.Find("Level/DepartureAreaA")->GetComponent<Brackwell::Dockmere::Level::Departures::DepartureArea>();
    ASSERT_NE(area, nullptr);
    area->ReserveSeat();
    area->TakeSeat();
    Player->Character()->ProductsStack().Push({Driver.IdAsset<ProductPersistenceId>("Luggage"), false});
    ASSERT_TRUE(Driver.SteerAlong({Driver.PositionOf("Level/DepartureAreaA/LoadingZone")}, [this] { return Where(); }, 0.5f, 20.0));
    ASSERT_TRUE(Driver.WaitForEvent("DepartureReady", 3.0));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.IsActive("Level/DepartureAreaA/LaunchPad/Pad"); }, 1.0, "the launch pad shown"));
    Driver.Session().RunFor(1.0);
    GameObject* pad = Driver.Find("Level/DepartureAreaA/LaunchPad/Pad");
    ASSERT_NE(pad, nullptr);
    auto* button = Driver.Find("Level/DepartureAreaA/LaunchPad")->GetComponent<Brackwell::Dockmere::Level::Departures::DepartureButton>();
    ASSERT_NE(button, nullptr);
    const Vector3 centre = Box(*pad).Center;

    // From the quay's side of the pad (the plane's nose lies beyond it).
    ASSERT_TRUE(Driver.SteerAlong({Vector3(centre.x, 0.0f, centre.z + 4.0f)}, [this] { return Where(); }, 0.3f, 20.0));
    Driver.Session().RunFor(0.3);
    ASSERT_FALSE(button->HasTriggeringCharacter());
    // Stopped the moment the capsule reaches over the rim.
    ASSERT_TRUE(PushInto(*pad, Vector3(0.0f, 0.0f, -1.0f), 4.0, 0.0));
    Driver.Session().RunFor(0.5);
    EXPECT_TRUE(ShapeQueries::Overlap(Box(*pad), Capsule())) << "the player stands over the rim";
    EXPECT_TRUE(button->HasTriggeringCharacter());
    EXPECT_GT(button->FillAmount(), 0.0f) << "the pad fills for a player just over its rim";
    EXPECT_TRUE(Driver.WaitUntil([&] { return area->IsFlightPlaying(); }, 4.0, "the launch"));
}

// A player already standing where the launch pad shows up (waiting for the
// flight to get ready) is heard as the pad grows in under it, without moving.
TEST_F(ZoneArrivalTest, TheLaunchPadHearsAPlayerStandingWhereItAppears) {
    auto* area = Driver.Find("Level/DepartureAreaA")->GetComponent<Brackwell::Dockmere::Level::Departures::DepartureArea>();
    ASSERT_NE(area, nullptr);
    // The suitcase loaded first; the passenger sits once the player waits on the pad's spot.
    area->ReserveSeat();
    Player->Character()->ProductsStack().Push({Driver.IdAsset<ProductPersistenceId>("Luggage"), false});
    ASSERT_TRUE(Driver.SteerAlong({Driver.PositionOf("Level/DepartureAreaA/LoadingZone")}, [this] { return Where(); }, 0.5f, 20.0));
    // Off the pad's centre, so the growing box reaches the player late.
    const Vector3 spot = Driver.PositionOf("Level/DepartureAreaA/LaunchPad") + Vector3(0.6f, 0.0f, 0.5f);
    ASSERT_TRUE(Driver.SteerAlong({spot}, [this] { return Where(); }, 0.15f, 20.0));
    ASSERT_FALSE(Driver.IsActive("Level/DepartureAreaA/LaunchPad/Pad")) << "the player got there before the pad showed";
    const Vector3 standing = Where();
    area->TakeSeat();
    ASSERT_TRUE(Driver.WaitForEvent("DepartureReady", 5.0));
    ASSERT_TRUE(Driver.WaitUntil([&] { return Driver.IsActive("Level/DepartureAreaA/LaunchPad/Pad"); }, 1.0, "the launch pad shown"));
    auto* button = Driver.Find("Level/DepartureAreaA/LaunchPad")->GetComponent<Brackwell::Dockmere::Level::Departures::DepartureButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Driver.WaitUntil([&] { return button->HasTriggeringCharacter(); }, 1.5, "the pad hears the player under it"));
    EXPECT_TRUE(Driver.WaitUntil([&] { return area->IsFlightPlaying(); }, 4.0, "the launch"));
    EXPECT_LT(glm::distance(Where(), standing), 0.05f) << "the player never moved";
}

} // namespace
