// Which conditions a flight has (tutorial flights, then the area level's),
// the plane's seats, the cargo counters and the area's upgrade levels with
// their plane skin and stars.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/departures/AircraftSeats.hpp"
#include "level/departures/DepartureAreaFlightConditions.hpp"
#include "level/departures/DepartureAreaProductConditionStatesStorage.hpp"
#include "level/departures/DepartureAreaUpgrades.hpp"
#include "platform/core/Exceptions.hpp"
#include "shell/persistence/DepartureAreaPrependingConditionsPassedPersistentComponent.hpp"
#include "tests/level/departures/DepartureTestData.hpp"

namespace {

using namespace DepartureTestData;
using namespace Brackwell::Dockmere::Level::Departures;
using Brackwell::Dockmere::Configs::DepartureAreaUpgradeKind;
using Brackwell::Dockmere::Configs::FlightConditions;
using Brackwell::Dockmere::Persistence::DepartureAreaPrependingConditionsPassedPersistentComponent;
using Brackwell::Dockmere::Persistence::DepartureAreaUpgradePersistentComponent;
using Brackwell::Platform::ArgumentOutOfRange;
using Brackwell::Platform::InvalidOperation;
using Brackwell::Platform::KeyNotFound;
using Brackwell::Platform::ReactiveProperty;

// An area with two tutorial flights and three levels.
struct AreaRig {
    // The seat counts 1, 2, 4, 6 and 8 all differ, so a seat count alone tells which flight is
    // current. The levels pay 100, 150 and 220, which does the same for the reward.
    std::shared_ptr<Configs::DepartureAreaConfig> Config =
        Area({LevelOf(Flight(4, {{Luggage, 4}}), 100, 0), LevelOf(Flight(6, {{Luggage, 6}, {Cargo, 2}}), 150, 50),
              LevelOf(Flight(8, {{Luggage, 8}, {Cargo, 4}}), 220, 90)},
             {Flight(1, {{Luggage, 1}}), Flight(2, {{Luggage, 2}, {Animal, 1}})});
    std::shared_ptr<DepartureAreaUpgradePersistentComponent> Levels = std::make_shared<DepartureAreaUpgradePersistentComponent>();
    // Members are built in declaration order, so this has to stay below Levels and Config. It
    // shares both objects with the rig: a change made through either pointer is what the upgrades
    // read.
    std::shared_ptr<DepartureAreaUpgrades> Upgrades = std::make_shared<DepartureAreaUpgrades>(Levels, Config);
    DepartureAreaPrependingConditionsPassedPersistentComponent Passed;

    // Gives the address of the entry inside Config, and the tests compare addresses. A copy with
    // equal values would fail them, and the pointer is good only while that config lives.
    const FlightConditions* Tutorial(int i) const { return &Config->GetPrependingFlightConditions()[i]; }
    const FlightConditions* AtLevel(int i) const { return &Config->GetLevelConfigs()[i].FlightConditions(); }
};

TEST(BoardingConditionsTest, TutorialFlightsComeFirstThenTheAreaLevelsConditionsForGood) {
    AreaRig rig;
    DepartureAreaFlightConditions current(rig.Config, rig.Passed.ValueProperty(), rig.Upgrades);
    int reports = 0;
    // Subscribing reports the current value at once, so the count is already 1 here. That first
    // report is the "tutorial flight 0" in the expected total of 3.
    auto s = current.Prop().Subscribe([&](const FlightConditions*) { ++reports; });

    EXPECT_EQ(current.Prop().Value(), rig.Tutorial(0));
    EXPECT_EQ(current.SeatCountProp().Value(), 1);
    // The level goes from 0 to 1 now, but its effect shows when the tutorial ends: the first
    // flight after it is level 1's, not level 0's. No report comes from this step.
    rig.Upgrades->Upgrade(DepartureAreaUpgradeKind::AreaLevel);
    EXPECT_EQ(current.Prop().Value(), rig.Tutorial(0)) << "the level does not count during the tutorial";
    rig.Passed.SetValue(1);
    EXPECT_EQ(current.Prop().Value(), rig.Tutorial(1));
    EXPECT_EQ(current.SeatCountProp().Value(), 2);
    rig.Passed.SetValue(2);
    EXPECT_EQ(current.Prop().Value(), rig.AtLevel(1)) << "past the tutorial: the conditions of the current level";
    EXPECT_TRUE(current.IsTutorialOver());
    EXPECT_EQ(reports, 3) << "tutorial flights 0 and 1, then level 1";
    // The tutorial has two flights, so 3 lies past its end and 0 lies back at its start. Neither
    // may move the conditions or cause a report, because the end of the tutorial is final once
    // reached.
    rig.Passed.SetValue(3);
    rig.Passed.SetValue(0);
    EXPECT_EQ(current.Prop().Value(), rig.AtLevel(1)) << "the tutorial never comes back";
    EXPECT_EQ(reports, 3);
    // With the tutorial over, the area level drives the conditions directly: level 1 to 2 swaps in
    // the 8-seat flight and makes the fourth report.
    rig.Upgrades->Upgrade(DepartureAreaUpgradeKind::AreaLevel);
    EXPECT_EQ(current.Prop().Value(), rig.AtLevel(2));
    EXPECT_EQ(current.SeatCountProp().Value(), 8);
    rig.Upgrades->Upgrade(DepartureAreaUpgradeKind::AssistantCount);
    EXPECT_EQ(reports, 4) << "another kind's upgrade reports nothing";
}

TEST(BoardingConditionsTest, WithoutTutorialOrPastItTheLevelsConditionsApplyAtOnceClampedToTheLastLevel) {
    {
        AreaRig rig;
        // Leaving out the second argument gives an area without tutorial flights. The upgrades
        // were built on the old config, so they are rebuilt on the next line; otherwise the two
        // would describe different areas.
        rig.Config = Area(rig.Config->GetLevelConfigs());
        rig.Upgrades = std::make_shared<DepartureAreaUpgrades>(rig.Levels, rig.Config);
        DepartureAreaFlightConditions current(rig.Config, rig.Passed.ValueProperty(), rig.Upgrades);
        EXPECT_EQ(current.Prop().Value(), rig.AtLevel(0));
    }
    {
        AreaRig rig;
        rig.Passed.SetValue(2);
        // Counts the saved level up to 5 directly in the persistent component, before the
        // conditions are built, as if loaded from a save. The table has indices 0 to 2, so 5 reads
        // as 2.
        for (int i = 0; i < 5; ++i) rig.Levels->IncrementLevel(DepartureAreaUpgradeKind::AreaLevel);
        DepartureAreaFlightConditions current(rig.Config, rig.Passed.ValueProperty(), rig.Upgrades);
        EXPECT_EQ(current.Prop().Value(), rig.AtLevel(2)) << "a saved level past the table reads its last level";
    }
}

// A reservation stays counted after its passenger sits down, so taken never passes reserved in
// this sequence: two reservations allow exactly two calls of Take, and Clear then lowers both
// counts together.
TEST(BoardingConditionsTest, SeatsAreReservedUpToTheSeatCountAndTakenOnlyByReservation) {
    // The seats read the capacity through this property rather than copying the number, which lets
    // the test shrink it from 2 to 1 while reservations are open.
    ReactiveProperty<int> capacity(2);
    AircraftSeats seats(capacity.AsReadOnly());
    EXPECT_THROW(seats.Take(), InvalidOperation) << "no seat is taken without a reservation";
    EXPECT_TRUE(seats.CanReserve());
    seats.Reserve();
    EXPECT_TRUE(seats.TryReserve());
    EXPECT_FALSE(seats.CanReserve());
    EXPECT_FALSE(seats.TryReserve()) << "a second passenger done at the gate re-checks and waits";
    // Reserve throws where TryReserve returns false. A caller that has not checked CanReserve
    // first needs TryReserve to handle a full plane.
    EXPECT_THROW(seats.Reserve(), InvalidOperation);
    EXPECT_EQ(seats.ReservedCountProp().Value(), 2);

    // The next flight has fewer seats while two reserved passengers walk to the plane.
    capacity.SetValue(1);
    // Take compares the taken count with the reservations, not with the capacity. With 2 reserved
    // and a capacity of 1 both calls succeed; a check against the capacity would strand the second
    // passenger.
    EXPECT_NO_THROW(seats.Take());
    EXPECT_NO_THROW(seats.Take()) << "a passenger with a reservation always sits down";
    EXPECT_THROW(seats.Take(), InvalidOperation);
    EXPECT_EQ(seats.TakenCountProp().Value(), 2);

    // A plain EXPECT_THROW checks the type alone, so the exception is caught here to read its
    // parameter name, value and text. "$taken" is literal text in the message, and the 2 after
    // "from" is the taken count.
    try {
        seats.Clear(3);
        ADD_FAILURE() << "cleared more than taken";
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_EQ(e.Param(), "clearCount");
        EXPECT_EQ(e.ActualValue(), "3");
        EXPECT_STREQ(e.what(), "Trying to clear $taken from 2");
    }
    // Clearing the two seated passengers takes 2 off both counters. If the reserved count stayed
    // at 2, the next flight would find no free seat.
    seats.Clear(2);
    EXPECT_EQ(seats.TakenCountProp().Value(), 0);
    EXPECT_EQ(seats.ReservedCountProp().Value(), 0);
}

TEST(BoardingConditionsTest, ClearingMoreThanReservedFailsNamingTheReservedCountAndChangesNothing) {
    ReactiveProperty<int> capacity(3);
    AircraftSeats seats(capacity.AsReadOnly());
    seats.Reserve();
    seats.Reserve();
    seats.Take();
    try {
        // Two seats are reserved but one is taken, so the request of 2 fits the reservations and
        // still fails: the limit is the taken count, which is the 1 in the message.
        seats.Clear(2);
        ADD_FAILURE();
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_STREQ(e.what(), "Trying to clear $taken from 1");
    }
    // Both counts are as before, so the range is checked before either is written. A half-done
    // clear would leave reserved and taken out of step.
    EXPECT_EQ(seats.TakenCountProp().Value(), 1);
    EXPECT_EQ(seats.ReservedCountProp().Value(), 2);
    EXPECT_THROW(seats.Clear(-1), ArgumentOutOfRange);
}

// The three flights cover what can happen to a product on a change: Luggage is kept with targets
// 5, 8 and 8, Animal goes from 2 to unlisted to 4, and Cargo appears with 3 and is dropped again.
struct StorageRig {
    Configs::FlightConditions First = Flight(2, {{Luggage, 5}, {Animal, 2}});
    Configs::FlightConditions Second = Flight(2, {{Luggage, 8}, {Cargo, 3}});
    Configs::FlightConditions Third = Flight(2, {{Animal, 4}, {Luggage, 8}});
    ReactiveProperty<const Configs::FlightConditions*> Conditions{&First};
    DepartureAreaProductConditionStatesStorage Storage{Conditions.AsReadOnly()};
    // Run is called in the constructor body, when the flights, the property and the storage are
    // all built. The rig is therefore ready to count as soon as a test declares it.
    StorageRig() { Storage.Run(); }
    int Current(const ProductId& id) const { return Storage.GetConditionStateProp(id).Value().CurrentValue(); }
    int Target(const ProductId& id) const { return Storage.GetConditionStateProp(id).Value().TargetValue(); }
};

TEST(BoardingConditionsTest, NewConditionsKeepCountsOfKeptProductsDropOthersAndStartNewOnesAtZero) {
    StorageRig rig;
    for (int i = 0; i < 3; ++i) rig.Storage.IncrementConditionCurrentValue(Luggage);
    rig.Storage.IncrementConditionCurrentValue(Animal);

    std::vector<std::string> seenIds;
    bool refreshedFirst = true;
    // The callback runs at once for the first flight and again after the change. It clears the
    // names each time, so the last list remains, while refreshedFirst collects over both runs: one
    // id published without its state makes it false for good.
    auto s = rig.Storage.GetProductPersistenceIdsProp().Subscribe([&](const std::vector<ProductId>& ids) {
        seenIds.clear();
        for (const auto& id : ids) {
            seenIds.push_back(std::dynamic_pointer_cast<const Brackwell::Platform::IdAsset>(id)->Name());
            refreshedFirst = refreshedFirst && rig.Storage.HasConditionStateProp(id);
        }
    });
    rig.Conditions.SetValue(&rig.Second);
    EXPECT_EQ(seenIds, (std::vector<std::string>{"Luggage", "Cargo"}));
    EXPECT_TRUE(refreshedFirst) << "the id list is published after the states";
    // The count of 3 is carried over while the target moves from 5 to 8, so goods loaded before
    // the change are not lost.
    EXPECT_EQ(rig.Current(Luggage), 3);
    EXPECT_EQ(rig.Target(Luggage), 8);
    EXPECT_FALSE(rig.Storage.HasConditionStateProp(Animal));
    EXPECT_THROW(rig.Storage.GetConditionStateProp(Animal), KeyNotFound);
    // Counting a product the flight does not list throws instead of quietly creating a state for
    // it. Callers have to check HasConditionStateProp first if they are unsure.
    EXPECT_THROW(rig.Storage.IncrementConditionCurrentValue(Animal), KeyNotFound);
    EXPECT_EQ(rig.Current(Cargo), 0);
    EXPECT_EQ(rig.Target(Cargo), 3);
}

TEST(BoardingConditionsTest, AProductDroppedAndListedAgainKeepsOneStateThatStartsOver) {
    StorageRig rig;
    rig.Storage.IncrementConditionCurrentValue(Animal);
    // This holder is fetched before the product is dropped and kept throughout, like a view that
    // subscribed once. If the storage made a new state when the product returned, the holder would
    // stay at 0 of 0.
    auto held = rig.Storage.GetConditionStateProp(Animal);
    std::vector<DepartureConditionState> seen;
    auto s = held.Subscribe([&](const DepartureConditionState& state) { seen.push_back(state); });

    rig.Conditions.SetValue(&rig.Second);
    EXPECT_EQ(held.Value(), DepartureConditionState(0, 0)) << "the holder sees the drop";
    rig.Conditions.SetValue(&rig.Third);
    EXPECT_EQ(held.Value(), DepartureConditionState(0, 4)) << "the holder sees the new target";
    rig.Storage.IncrementConditionCurrentValue(Animal);
    EXPECT_EQ(held.Value(), DepartureConditionState(1, 4)) << "the old holder is the state the storage counts on";
    // The first entry, 1 of 2, is the report made on subscribing. The drop, the new target and the
    // increment add one each, and the old count of 1 does not come back with the product.
    EXPECT_EQ(seen, (std::vector<DepartureConditionState>{{1, 2}, {0, 0}, {0, 4}, {1, 4}}));
}

TEST(BoardingConditionsTest, RemovingMoreThanCountedFailsWithTheNegativeDifferenceAndKeepsTheCount) {
    StorageRig rig;
    for (int i = 0; i < 3; ++i) rig.Storage.IncrementConditionCurrentValue(Luggage);
    try {
        // Three are counted and four are asked for, and 3 - 4 gives the -1 in the message. The
        // count stays at 3 after the failure, and removing exactly 3 is still allowed.
        rig.Storage.RemoveConditionCurrentValue(Luggage, 4);
        ADD_FAILURE();
    } catch (const ArgumentOutOfRange& e) {
        EXPECT_EQ(e.Param(), "amount");
        EXPECT_EQ(e.ActualValue(), "4");
        EXPECT_STREQ(e.what(), "Bigger than -1");
    }
    EXPECT_EQ(rig.Current(Luggage), 3);
    rig.Storage.RemoveConditionCurrentValue(Luggage, 3);
    EXPECT_EQ(rig.Current(Luggage), 0);
}

TEST(BoardingConditionsTest, AllMetIsJudgedOnceOverTheWholeNewListNeverOverAHalfRefreshedOne) {
    StorageRig rig;
    for (int i = 0; i < 5; ++i) rig.Storage.IncrementConditionCurrentValue(Luggage);
    // Luggage is at 5 of 5 but Animal is at 0 of 2, so one open product is enough to keep the
    // verdict false. The second animal turns it true.
    EXPECT_FALSE(rig.Storage.GetAllConditionsMetProp().Value());
    rig.Storage.IncrementConditionCurrentValue(Animal);
    rig.Storage.IncrementConditionCurrentValue(Animal);
    EXPECT_TRUE(rig.Storage.GetAllConditionsMetProp().Value());

    // Luggage stays at 5 of 5 until its new target lands, the animals are
    // dropped (0 of 0): a judge reading the old list mid-refresh would call
    // it met.
    std::vector<bool> judged;
    auto s = rig.Storage.GetAllConditionsMetProp().Subscribe([&](const bool& met) { judged.push_back(met); });
    std::vector<bool> metSeenByStateHolders;
    // This callback runs while the states are being refreshed and reads the overall verdict from
    // inside that moment, which a check made after SetValue could not observe.
    auto luggage = rig.Storage.GetConditionStateProp(Luggage).Subscribe(
        [&](const DepartureConditionState&) { metSeenByStateHolders.push_back(rig.Storage.GetAllConditionsMetProp().Value()); });
    // Both subscriptions have already reported the state before the change, so the lists are
    // emptied to leave just what the refresh causes.
    judged.clear();
    metSeenByStateHolders.clear();
    rig.Conditions.SetValue(&rig.Second);
    EXPECT_EQ(judged, (std::vector<bool>{false})) << "one judgement after the refresh";
    EXPECT_EQ(metSeenByStateHolders, (std::vector<bool>{false})) << "mid-refresh the old verdict is withdrawn";
    // Luggage goes from 5 to 8 of 8, then Cargo from 0 to 3 of 3. The sixth increment is the one
    // that completes the list, and the five before it add no repeated false.
    for (int i = 0; i < 3; ++i) rig.Storage.IncrementConditionCurrentValue(Luggage);
    for (int i = 0; i < 3; ++i) rig.Storage.IncrementConditionCurrentValue(Cargo);
    EXPECT_EQ(judged, (std::vector<bool>{false, true}));
}

TEST(BoardingConditionsTest, AreaLevelSetsPlaneSkinAndStarsStarsFirstAndTablesReadClamped) {
    AreaRig rig;
    std::vector<std::pair<int, int>> skinAndStars;
    std::vector<std::string> order;
    auto a = rig.Upgrades->GetAircraftSkinIndexProp().Subscribe([&](const int&) { order.push_back("skin"); });
    auto b = rig.Upgrades->GetAircraftStarCountProp().Subscribe([&](const int&) { order.push_back("stars"); });
    // Drops the reports both subscriptions made on subscribing, so the list holds what the upgrade
    // itself triggers.
    order.clear();
    EXPECT_EQ(rig.Upgrades->Upgrade(DepartureAreaUpgradeKind::AreaLevel), 1);
    EXPECT_EQ(order, (std::vector<std::string>{"stars"})) << "the skin stays within levels 0 to 2";
    EXPECT_EQ(rig.Upgrades->GetAircraftStarCountProp().Value(), 2);

    // The expected values follow level / 3 for the skin and level % 3 + 1 for the stars: level 4
    // gives skin 1 and 2 stars. These calculations take the level as given, even beyond the three
    // levels in this table.
    const int skins[] = {0, 0, 0, 1, 1, 1, 2};
    const int stars[] = {1, 2, 3, 1, 2, 3, 1};
    for (int level = 0; level < 7; ++level) {
        EXPECT_EQ(rig.Upgrades->CalcAircraftSkinIndex(level), skins[level]) << level;
        EXPECT_EQ(rig.Upgrades->CalcAircraftStarCount(level), stars[level]) << level;
    }

    // Saved at level 5 with three levels in the table: everything reads level 2.
    auto levels = std::make_shared<DepartureAreaUpgradePersistentComponent>();
    for (int i = 0; i < 5; ++i) levels->IncrementLevel(DepartureAreaUpgradeKind::AreaLevel);
    DepartureAreaUpgrades upgrades(levels, rig.Config);
    EXPECT_EQ(upgrades.GetLevelProp(DepartureAreaUpgradeKind::AreaLevel).Value(), 5) << "the saved level stays as saved";
    EXPECT_EQ(upgrades.ClampedAreaLevel(), 2);
    EXPECT_EQ(upgrades.GetCurrentLevelConfig().FlightRewardAmount(), 220);
    // The skin shows which level was used: the clamped level 2 gives 2 / 3 = 0, while the saved 5
    // would give 1. The stars are 3 for both levels, so they could not tell them apart.
    EXPECT_EQ(upgrades.GetAircraftSkinIndexProp().Value(), 0);
    EXPECT_EQ(upgrades.GetAircraftStarCountProp().Value(), 3);
    EXPECT_FALSE(upgrades.HasNextAreaLevel());
    EXPECT_TRUE(rig.Upgrades->HasNextAreaLevel());
}

TEST(BoardingConditionsTest, AnUpgradeTableIsReadAtItsKindsLevelClampedToIt) {
    AreaRig rig;
    std::vector<Configs::NumberUpgradeConfig> speeds{{2.0f, 0}, {2.5f, 100}};
    std::vector<Configs::DepartureAreaConfig::NumberConfig> tables(1);
    Brackwell::Platform::SetField(tables[0], "UpgradeKind", DepartureAreaUpgradeKind::AssistantMoveSpeed);
    Brackwell::Platform::SetField(tables[0], "Configs", speeds);
    // The table is written into the config after the upgrades were built. They still find it,
    // because they share the config object and look the table up when asked.
    Brackwell::Platform::SetField(*rig.Config, "NumberConfigs", tables);
    EXPECT_FLOAT_EQ(rig.Upgrades->GetCurrentNumberUpgradeConfig(DepartureAreaUpgradeKind::AssistantMoveSpeed).ValueAsFloat(), 2.0f);
    rig.Upgrades->Upgrade(DepartureAreaUpgradeKind::AssistantMoveSpeed);
    // Two upgrades bring this kind to level 2, but its table has indices 0 and 1, so the last
    // entry, 2.5, is read. The clamp uses the table's own length, not the number of area levels.
    rig.Upgrades->Upgrade(DepartureAreaUpgradeKind::AssistantMoveSpeed);
    EXPECT_FLOAT_EQ(rig.Upgrades->GetCurrentNumberUpgradeConfig(DepartureAreaUpgradeKind::AssistantMoveSpeed).ValueAsFloat(), 2.5f);
    // No table exists for this kind, and that throws instead of giving a default number.
    EXPECT_THROW(rig.Upgrades->GetCurrentNumberUpgradeConfig(DepartureAreaUpgradeKind::AssistantCount), ArgumentOutOfRange);
}

} // namespace
