/*
 * Loads small JSON balance assets through BalanceFixture and checks both what the resulting
 * records answer and which inputs the loader refuses. A test loads its text first, then fetches
 * the typed root with Main and looks records up with ids taken from the same fixture, because
 * lookups match on the GUIDs that fixture assigns. The valid level data in LevelConfigs serves
 * several tests and deliberately holds a duplicate id and a duplicate upgrade table, so reordering
 * its entries changes expected results. The refusal test wraps one faulty entry at a time and
 * inspects the ContentError. Two further tests build records directly, without loading, to pin
 * defaults and number conversion.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/shell/settings/BalanceFixture.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "shell/settings/AssistantGeneratorConfig.hpp"
#include "shell/settings/CharacterGeneratorId.hpp"
#include "shell/settings/CharacterConfig.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "shell/settings/CustomerConfig.hpp"
#include "shell/settings/CustomerGeneratorConfig.hpp"
#include "shell/settings/DepartureAreaConfig.hpp"
#include "shell/settings/DepartureAreaProductConditionUnlockerConfig.hpp"
#include "shell/settings/GameplayUpgradesConfig.hpp"
#include "shell/settings/PlayerCharacterConfig.hpp"
#include "shell/settings/ProductConverterConfig.hpp"
#include "shell/settings/ProductExchangerConfig.hpp"
#include "shell/settings/ProductGeneratorConfig.hpp"
#include "shell/settings/ProductReceiverConfigOnly.hpp"
#include "shell/settings/ProductSpendUnlockerConfig.hpp"
#include "shell/settings/ProductThrowAwayReceiverConfig.hpp"
#include "shell/settings/UnlockOrderConfigData.hpp"

using namespace Brackwell::Dockmere::Configs;
using Brackwell::Dockmere::Level::LevelObjectPersistenceId;
using Brackwell::Dockmere::Level::UnlockerPersistenceId;
using Brackwell::Dockmere::Products::ProductPersistenceId;
using Brackwell::Dockmere::Gameplay::Characters::CharacterGeneratorId;
using Brackwell::Dockmere::Gameplay::Characters::CharacterId;
using Brackwell::Platform::ContentError;

namespace {

// One config of every kind, keyed by the ids of BalanceFixture.
const char* const LevelConfigs = R"({
  "$type": "ConfigsData",
  "Configs": [
    {"$type": "CustomerConfig", "Id": {"id": "Passenger"}, "ReceiveProductInterval": 0.2,
     "SendProductInterval": 0.3, "Speed": 3.5},
    {"$type": "PlayerCharacterConfig", "Id": {"id": "Player"}, "ReceiveProductInterval": 0.1,
     "SendProductInterval": 0.15, "UnlockTime": 2},
    {"$type": "CharacterConfig", "Id": {"id": "Player"}, "ReceiveProductInterval": 9, "SendProductInterval": 9},
    {"$type": "CustomerGeneratorConfig", "Id": {"id": "Spawner"}, "DepartureAreaId": {"id": "GateA"},
     "Delay": 1, "Interval": 4, "Characters": [{"id": "Passenger"}]},
    {"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "Tag": "gate_a", "ProductsLoadInterval": 0.5,
     "DepartureButtonFillDuration": 1.5,
     "LevelConfigs": [
       {"FlightConditions": {"SeatCount": 4, "ProductConditions": [
          {"ProductPersistenceId": {"id": "Luggage"}, "Amount": 6}]},
        "FlightRewardAmount": 120, "UpgradePrice": 0},
       {"FlightConditions": {"SeatCount": 6, "ProductConditions": [
          {"ProductPersistenceId": {"id": "Luggage"}, "Amount": 8}]}, "FlightRewardAmount": 200, "UpgradePrice": 500}],
     "NumberConfigs": [
       {"UpgradeKind": "AssistantMoveSpeed", "Configs": [{"Value": 2, "UpgradePrice": 0},
                                                           {"Value": 2.5, "UpgradePrice": 150}]},
       {"UpgradeKind": "AssistantMoveSpeed", "Configs": []},
       {"UpgradeKind": "AssistantCount", "Configs": [{"Value": 0, "UpgradePrice": 0}]},
       {"UpgradeKind": "AssistantStackCapacity", "Configs": [{"Value": 2, "UpgradePrice": 0}]},
       {"UpgradeKind": "AssistantGateServiceDuration", "Configs": [{"Value": 1.5, "UpgradePrice": 0}]}],
     "PrependingFlightConditions": [{"SeatCount": 1, "ProductConditions": [
        {"ProductPersistenceId": {"id": "Luggage"}, "Amount": 1}]}]},
    {"$type": "ProductConverterConfig", "Id": {"id": "Converter"}, "ProductReceiver": {"MaxAmount": 10},
     "ProductSender": {"MaxAmount": 5}, "Interval": 2, "FromAmount": 3, "ToAmount": 1},
    {"$type": "ProductExchangerConfig", "Id": {"id": "Counter"}, "ReceiverConfig": {"MaxAmount": 8}},
    {"$type": "DepartureAreaProductConditionUnlockerConfig", "Id": {"id": "UnlockFirst"},
     "ProductPersistenceId": {"id": "Fuel"}, "DepartureAreaPersistenceIds": [{"id": "GateA"}]}
  ]
})";

// Each lookup dereferences the pointer from Id, so a name used here must exist in the fixture
// under that id kind. The numbers in LevelConfigs mostly differ between neighbouring fields, for
// example 0.2 for receiving and 0.3 for sending, so two fields read into each other's place would
// show up.
TEST(BalanceDataTest, ConfigsAreFoundUnderTheirIdsWithEveryFieldRead) {
    BalanceFixture f;
    f.Load(LevelConfigs);
    auto data = f.Main<ConfigsData>();

    auto customer = data->Get<CustomerConfig>(*f.Id<CharacterId>("Passenger"));
    // Decimals such as 0.2 have no exact binary form, so the comparison allows a few units of
    // rounding instead of demanding equal bits.
    EXPECT_FLOAT_EQ(customer->ReceiveProductInterval(), 0.2f);
    EXPECT_FLOAT_EQ(customer->SendProductInterval(), 0.3f);
    EXPECT_FLOAT_EQ(customer->Speed(), 3.5f);
    // Both sides are shared pointers, so this checks identity: asking for the base type must give
    // the same loaded object, not an equal copy.
    EXPECT_EQ(data->Get<CharacterConfig>(*f.Id<CharacterId>("Passenger")), customer) << "a kind answers for its base";

    // Player is listed twice in LevelConfigs, first as a PlayerCharacterConfig with interval 0.1
    // and later as a CharacterConfig with 9. Reading 0.1 shows that the later entry neither
    // replaces the first nor overwrites its fields.
    auto player = data->Get<PlayerCharacterConfig>(*f.Id<CharacterId>("Player"));
    EXPECT_FLOAT_EQ(player->UnlockTime(), 2.0f);
    EXPECT_FLOAT_EQ(player->ReceiveProductInterval(), 0.1f) << "the earlier of two configs with one id wins";

    auto generator = data->Get<CustomerGeneratorConfig>(*f.Id<CharacterGeneratorId>("Spawner"));
    // This compares pointers too: a reference written as {"id": "GateA"} has to resolve to the
    // very id object held by the fixture's library.
    EXPECT_EQ(generator->DepartureAreaId(), f.Id<LevelObjectPersistenceId>("GateA"));
    // An ASSERT leaves the test on failure, which keeps the index below from reading past the end
    // of an empty list. The other size checks placed before an index do the same job.
    ASSERT_EQ(generator->Characters().size(), 1u);
    EXPECT_EQ(generator->Characters()[0], f.Id<CharacterId>("Passenger"));
    EXPECT_FLOAT_EQ(generator->Interval(), 4.0f);

    auto area = data->Get<DepartureAreaConfig>(*f.Id<LevelObjectPersistenceId>("GateA"));
    // The values are read through the interface, so the test covers the view that callers get when
    // they know the area as an IDepartureAreaConfig rather than as the concrete record.
    const IDepartureAreaConfig& areaView = *area;
    EXPECT_EQ(areaView.Tag(), "gate_a");
    EXPECT_FLOAT_EQ(areaView.ProductsLoadInterval(), 0.5f);
    EXPECT_FLOAT_EQ(areaView.DepartureButtonFillDuration(), 1.5f);
    EXPECT_EQ(areaView.FlightRewardMultiplier(), 10) << "an area without a multiplier keeps the default";
    ASSERT_EQ(areaView.GetLevelConfigs().size(), 2u);
    const auto& first = areaView.GetLevelConfigs()[0];
    EXPECT_EQ(first.FlightConditions().SeatCount(), 4);
    ASSERT_EQ(first.FlightConditions().ProductConditions().size(), 1u);
    EXPECT_EQ(first.FlightConditions().ProductConditions()[0].ProductPersistenceId(), f.Id<ProductPersistenceId>("Luggage"));
    EXPECT_EQ(first.FlightConditions().ProductConditions()[0].Amount(), 6);
    // The second level costs 500 while the first costs 0, so list order in the JSON is kept as
    // level order.
    EXPECT_EQ(areaView.GetLevelConfigs()[1].UpgradePrice(), 500);
    EXPECT_EQ(areaView.GetPrependingFlightConditions().size(), 1u);
    // LevelConfigs gives this kind two tables, one with two levels and a later empty one. A size
    // of 2 means the empty table did not take over, and index 1 is then the second level: value
    // 2.5 at price 150.
    const auto& speeds = areaView.GetNumberUpgradeConfigs(DepartureAreaUpgradeKind::AssistantMoveSpeed);
    ASSERT_EQ(speeds.size(), 2u) << "the first table of the kind";
    EXPECT_FLOAT_EQ(speeds[1].ValueAsFloat(), 2.5f);
    EXPECT_EQ(speeds[1].UpgradePrice(), 150);

    auto converter = data->Get<ProductConverterConfig>(*f.Id<LevelObjectPersistenceId>("Converter"));
    // The converter carries both a receiver and a sender, each reached through its own interface.
    // Their limits differ, 10 against 5, so an accessor wired to the wrong side would fail here.
    const IHaveProductReceiverConfig& receiverSide = *converter;
    const IHaveProductSenderConfig& senderSide = *converter;
    EXPECT_EQ(receiverSide.ProductReceiver().MaxAmount(), 10);
    EXPECT_EQ(senderSide.ProductSender().MaxAmount(), 5);
    EXPECT_EQ(converter->FromAmount(), 3);
    EXPECT_EQ(converter->ToAmount(), 1);
    // In the JSON this record's limit sits under "ReceiverConfig", whereas the converter uses
    // "ProductReceiver"; both come out through an accessor of the same name. Renaming one key to
    // match the other would break the data format.
    EXPECT_EQ(data->Get<ProductExchangerConfig>(*f.Id<LevelObjectPersistenceId>("Counter"))->ProductReceiver().MaxAmount(), 8);

    auto unlocker = data->Get<DepartureAreaProductConditionUnlockerConfig>(*f.Id<UnlockerPersistenceId>("UnlockFirst"));
    EXPECT_EQ(unlocker->ProductPersistenceId(), f.Id<ProductPersistenceId>("Fuel"));
    ASSERT_EQ(unlocker->DepartureAreaPersistenceIds().size(), 1u);
}

// Callers can tell two failures apart by exception type: InvalidOperation when no config has the
// id, InvalidCast when a config has it but is not of the requested type.
TEST(BalanceDataTest, GetFailsDistinctlyForAMissingIdAndForAConfigOfAnotherKind) {
    BalanceFixture f;
    f.Load(LevelConfigs);
    auto data = f.Main<ConfigsData>();

    // Money is a known id of the fixture, so the dereference is valid, yet no entry of
    // LevelConfigs uses it. The call also shows that Get takes an id of any kind, whatever config
    // type is asked for.
    EXPECT_THROW(data->Get<CharacterConfig>(*f.Id<ProductPersistenceId>("Money")), Brackwell::Platform::InvalidOperation);
    // Counter belongs to a ProductExchangerConfig, so the search by id succeeds and it is the
    // conversion to the requested type that fails.
    EXPECT_THROW(data->Get<ProductGeneratorConfig>(*f.Id<LevelObjectPersistenceId>("Counter")), Brackwell::Platform::InvalidCast);
    EXPECT_THROW(data->Get<CustomerConfig>(*f.Id<CharacterId>("Player")), Brackwell::Platform::InvalidCast)
        << "the first config of the id decides, not a later one that would fit";

    // Ids match by GUID, whatever object or kind carries it.
    auto sameGuid = Brackwell::Utils::Persistence::PersistenceId::CreateWithGuid(f.Id<LevelObjectPersistenceId>("Counter")->Guid());
    EXPECT_NO_THROW(data->Get<ProductExchangerConfig>(*sameGuid));
}

// Both upgrade holders report a missing table by throwing rather than by returning an empty list,
// and the exception carries the kind's name as text so that a log line identifies the gap.
TEST(BalanceDataTest, AreaAndPlayerUpgradeTablesFailWithTheKindWhenMissing) {
    BalanceFixture f;
    f.Load(LevelConfigs);
    auto area = f.Main<ConfigsData>()->Get<DepartureAreaConfig>(*f.Id<LevelObjectPersistenceId>("GateA"));
    // EXPECT_THROW would check just the type. Catching by hand gives access to the parameter name
    // and the actual value, which are part of what is being tested.
    try {
        // Every assistant kind must have a table to load; the area level
        // has its level configs instead of one.
        area->GetNumberUpgradeConfigs(DepartureAreaUpgradeKind::AreaLevel);
        // FAIL returns from the test body, so if no exception comes, the gameplay half below does
        // not run either.
        FAIL() << "no table of the kind";
    } catch (const Brackwell::Platform::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.Param(), "upgradeKind");
        EXPECT_EQ(e.ActualValue(), "AreaLevel");
        // The what() result is a C string; EXPECT_STREQ compares the characters where EXPECT_EQ
        // would compare addresses.
        EXPECT_STREQ(e.what(), "Not found");
    }

    // A second fixture keeps the two data sets apart, since Load stores its text under the single
    // asset name Main.
    BalanceFixture g;
    // Here the asset itself is the GameplayUpgradesConfig, with no ConfigsData around it. The
    // repeated, empty PlayerMoveSpeed entry tests the same rule as for areas: the first entry
    // answers, giving two levels. ExchangeServiceDuration is left out on purpose, and the load
    // still succeeds; the gap surfaces at the lookup.
    g.Load(R"({"$type": "GameplayUpgradesConfig", "Entries": [
        {"UpgradeKind": "PlayerMoveSpeed", "Configs": [{"Value": 4, "UpgradePrice": 0}, {"Value": 5, "UpgradePrice": 80}]},
        {"UpgradeKind": "PlayerMoveSpeed", "Configs": []},
        {"UpgradeKind": "PlayerStackCapacity", "Configs": [{"Value": 3, "UpgradePrice": 0}]}]})");
    auto upgrades = g.Main<GameplayUpgradesConfig>();
    EXPECT_EQ(upgrades->GetConfigs(GameplayUpgradeKind::PlayerMoveSpeed).size(), 2u);
    EXPECT_EQ(upgrades->GetConfigs(GameplayUpgradeKind::PlayerStackCapacity)[0].ValueAsInteger(), 3);
    try {
        upgrades->GetConfigs(GameplayUpgradeKind::ExchangeServiceDuration);
        FAIL() << "no entry of the kind";
    } catch (const Brackwell::Platform::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.Param(), "upgradeKind");
        EXPECT_EQ(e.ActualValue(), "ExchangeServiceDuration");
    }
}

// Positions count from 0 in the order of the JSON list. Code that compares positions has to treat
// -1 separately, because as a plain number it would sort an unlisted unlocker before the first
// listed one.
TEST(BalanceDataTest, UnlockOrderGivesPositionsByGuidAndMinusOneForUnlisted) {
    BalanceFixture f;
    f.Load(R"({"$type": "UnlockOrderConfigData", "Order": [{"id": "UnlockFirst"}, {"id": "UnlockSecond"}]})");
    auto order = f.Main<UnlockOrderConfigData>();
    EXPECT_EQ(order->FindOrder(*f.Id<UnlockerPersistenceId>("UnlockFirst")), 0);
    EXPECT_EQ(order->FindOrder(*f.Id<UnlockerPersistenceId>("UnlockSecond")), 1);
    // UnlockFree is a registered id that the list omits, so the answer is -1 and not an exception.
    EXPECT_EQ(order->FindOrder(*f.Id<UnlockerPersistenceId>("UnlockFree")), -1);
    // The copy has another name and another address but the GUID of UnlockSecond, so finding it at
    // 1 proves that neither name nor address takes part in the match.
    auto copy = UnlockerPersistenceId::Create("Copy", f.Id<UnlockerPersistenceId>("UnlockSecond")->Guid());
    EXPECT_EQ(order->FindOrder(*copy), 1);
}

// In C++ converting a float to int is undefined when the truncated value does not fit, and NaN
// never fits. The range therefore has to be checked before the cast, and this table pins the
// result for inputs on both sides of the limits.
TEST(BalanceDataTest, ValueAsIntegerTruncatesTowardZeroAndNeverCastsWhatAnIntCannotHold) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    // Truncation takes -2.9 to -2, where rounding down would give -3. Values beyond the range,
    // infinities included, stop at the nearest limit, and NaN becomes 0. The last row is the
    // largest float below 2^31, namely 2^31 - 128, and must pass unchanged. It guards the upper
    // check: Max itself turns into 2147483648 as a float, so a comparison against it works on a
    // value an int cannot hold.
    const struct {
        float Value;
        int Expected;
    } cases[] = {{2.9f, 2},
                 {-2.9f, -2},
                 {0.0f, 0},
                 {-0.5f, 0},
                 {1e20f, Max},
                 {-1e20f, Min},
                 {std::numeric_limits<float>::infinity(), Max},
                 {-std::numeric_limits<float>::infinity(), Min},
                 {std::numeric_limits<float>::quiet_NaN(), 0},
                 {2147483520.0f, 2147483520}};
    // The price argument is 0 throughout because it plays no part in the conversion; the printed
    // value identifies the failing row.
    for (const auto& c : cases) EXPECT_EQ(NumberUpgradeConfig(c.Value, 0).ValueAsInteger(), c.Expected) << c.Value;
}

// These records are built without the loader, so the values come from the types themselves.
// Several of them would be refused in a file: a seat count of 0 is below the minimum 1, and a load
// interval of 0 is not above 0. An omitted field therefore keeps its default and then fails the
// load-time check, while the multiplier of 10 lets an area leave that field out.
TEST(BalanceDataTest, NewRecordsAreZeroExceptTheAreaRewardMultiplier) {
    DepartureAreaConfig area;
    EXPECT_EQ(area.FlightRewardMultiplier(), 10);
    EXPECT_EQ(area.ProductsLoadInterval(), 0.0f);
    EXPECT_TRUE(area.GetLevelConfigs().empty());
    EXPECT_EQ(FlightConditions().SeatCount(), 0);
    EXPECT_EQ(ProductGeneratorConfig().MaxAmount(), 0);
    EXPECT_EQ(NumberUpgradeConfig().ValueAsFloat(), 0.0f);
    EXPECT_EQ(ProductSpendUnlockerConfig().Amount(), 0);
}

// Each case is one ConfigsData entry that breaks a load-time rule.
TEST(BalanceDataTest, LoadRefusesValuesUnderTheirMinimumsAndBrokenReferences) {
    struct Case {
        const char* Entry;
        const char* Field;  // the field path the message names
        const char* Detail; // part of the message
    };
    // Some entries break more than one rule, and the expected field then fixes the order of
    // checks. With ProductsLoadInterval 1, no fill duration and an empty level list, the duration
    // is reported, so it is checked before the list. A seat count of 0 is reported even though
    // both intervals are missing, so nested values come before checks on the area as a whole. The
    // 1e39 row is a valid JSON number but exceeds the float range of about 3.4e38. For duplicates,
    // the field points at the repeat, [2], and the message at the first use, [0].
    const Case cases[] = {
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "LevelConfigs": [{"FlightConditions": {"SeatCount": 0}}]})",
         "LevelConfigs[0].FlightConditions.SeatCount", "0 is below the minimum 1"},
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "PrependingFlightConditions": [{"SeatCount": 1,
            "ProductConditions": [{"ProductPersistenceId": {"id": "Luggage"}, "Amount": 0}]}]})",
         "PrependingFlightConditions[0].ProductConditions[0].Amount", "below the minimum 1"},
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "FlightRewardMultiplier": 0})",
         "FlightRewardMultiplier", "0 is below the minimum 1"},
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "LevelConfigs": [{"FlightConditions": {"SeatCount": 2,
            "ProductConditions": [{"ProductPersistenceId": {"id": "Luggage"}, "Amount": 1}]}, "UpgradePrice": -5}]})",
         "LevelConfigs[0].UpgradePrice", "below the minimum 0"},
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "LevelConfigs": [{"UpgradePrice": 5}]})",
         "LevelConfigs[0].FlightConditions", "is required"},
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "DepartureButtonFillDuration": -1})",
         "DepartureButtonFillDuration", "-1 must be above 0"},
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "NumberConfigs": [{"UpgradeKind": "AreaLevel",
            "Configs": [{"Value": 1e39}]}]})",
         "NumberConfigs[0].Configs[0].Value", "not a finite number"},
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "NumberConfigs": [{"UpgradeKind": "Wings"}]})",
         "NumberConfigs[0].UpgradeKind", "'Wings' is not a DepartureAreaUpgradeKind"},
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "ProductsLoadInterval": 0})",
         "ProductsLoadInterval", "must be above 0"},
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "DepartureButtonFillDuration": 1, "LevelConfigs": []})",
         "ProductsLoadInterval", "must be above 0"},
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "ProductsLoadInterval": 1, "LevelConfigs": []})",
         "DepartureButtonFillDuration", "must be above 0"},
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "ProductsLoadInterval": 1,
            "DepartureButtonFillDuration": 1})",
         "LevelConfigs", "lists no level"},
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "LevelConfigs": [{"FlightConditions": {"SeatCount": 2}}]})",
         "LevelConfigs[0].FlightConditions.ProductConditions", "lists no product"},
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "PrependingFlightConditions": [{"SeatCount": 1,
            "ProductConditions": [{"ProductPersistenceId": {"id": "Luggage"}, "Amount": 1},
                                  {"ProductPersistenceId": {"id": "Fuel"}, "Amount": 1},
                                  {"ProductPersistenceId": {"id": "Luggage"}, "Amount": 2}]}]})",
         "PrependingFlightConditions[0].ProductConditions[2].ProductPersistenceId", "lists 'Luggage' again (first at [0])"},
        // Every assistant upgrade table is there, with at least one level.
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "Tag": "gate_a", "ProductsLoadInterval": 1,
            "DepartureButtonFillDuration": 1, "LevelConfigs": [{"FlightConditions": {"SeatCount": 2,
              "ProductConditions": [{"ProductPersistenceId": {"id": "Luggage"}, "Amount": 1}]}}],
            "NumberConfigs": [{"UpgradeKind": "AssistantStackCapacity", "Configs": [{"Value": 2}]},
                              {"UpgradeKind": "AssistantMoveSpeed", "Configs": [{"Value": 2}]},
                              {"UpgradeKind": "AssistantGateServiceDuration", "Configs": [{"Value": 1}]}]})",
         "NumberConfigs", "area 'gate_a' has no AssistantCount upgrade levels"},
        {R"({"$type": "DepartureAreaConfig", "Id": {"id": "GateA"}, "Tag": "gate_a", "ProductsLoadInterval": 1,
            "DepartureButtonFillDuration": 1, "LevelConfigs": [{"FlightConditions": {"SeatCount": 2,
              "ProductConditions": [{"ProductPersistenceId": {"id": "Luggage"}, "Amount": 1}]}}],
            "NumberConfigs": [{"UpgradeKind": "AssistantCount", "Configs": [{"Value": 0}]},
                              {"UpgradeKind": "AssistantStackCapacity", "Configs": [{"Value": 2}]},
                              {"UpgradeKind": "AssistantMoveSpeed", "Configs": [{"Value": 2}]},
                              {"UpgradeKind": "AssistantGateServiceDuration", "Configs": []}]})",
         "NumberConfigs", "area 'gate_a' has no AssistantGateServiceDuration upgrade levels"},
        {R"({"$type": "CharacterConfig", "Id": {"id": "Player"}, "ReceiveProductInterval": -0.1})",
         "ReceiveProductInterval", "below the minimum 0"},
        {R"({"$type": "PlayerCharacterConfig", "Id": {"id": "Player"}, "UnlockTime": -2})", "UnlockTime", "below the minimum 0"},
        {R"({"$type": "ProductGeneratorConfig", "Id": {"id": "Counter"}, "MaxAmount": -1})", "MaxAmount", "below the minimum 0"},
        {R"({"$type": "ProductSpendUnlockerConfig", "Id": {"id": "UnlockFirst"}, "Amount": -100})", "Amount", "below the minimum 0"},
        {R"({"$type": "ProductThrowAwayReceiverConfig", "Id": {"id": "Counter"}, "DelayBeforeThrowAway": -1})",
         "DelayBeforeThrowAway", "below the minimum 0"},
        {R"({"$type": "ProductConverterConfig", "Id": {"id": "Converter"}, "ProductReceiver": {"MaxAmount": -1}})",
         "ProductReceiver.MaxAmount", "below the minimum 0"},
        {R"({"$type": "ProductConverterConfig", "Id": {"id": "Converter"}, "FromAmount": 1.5})", "FromAmount", "whole number"},
        {R"({"$type": "CustomerGeneratorConfig", "Id": {"id": "Spawner"}, "DepartureAreaId": {"id": "GateA"},
            "Characters": [null]})",
         "Characters[0]", "is required"},
        {R"({"$type": "CustomerGeneratorConfig", "Id": {"id": "Spawner"}})", "DepartureAreaId", "is required"},
        {R"({"$type": "CustomerGeneratorConfig", "Id": {"id": "Spawner"}, "DepartureAreaId": {"id": "Passenger"}})",
         "DepartureAreaId", "not a LevelObjectPersistenceId"},
        {R"({"$type": "CharacterConfig"})", "Id", "is required"},
        {R"({"$type": "CharacterConfig", "Id": {"id": "Nobody"}})", "Id", "Nobody"},
        {R"({"$type": "CharacterConfig", "Id": {"id": "Player"}, "Speed": 1})", "Speed", ""},
        {R"({"$type": "RocketConfig", "Id": {"id": "Player"}})", "$type", "RocketConfig"},
        {"null", "Configs[0]", "is required"},
    };
    // Each row gets its own fixture, so nothing from an earlier load can influence the next one.
    for (const Case& c : cases) {
        BalanceFixture f;
        // The entry becomes the sole element of Configs. The row "null" thus yields "Configs":
        // [null], which is why that row expects the path Configs[0] itself.
        const std::string text = std::string(R"({"$type": "ConfigsData", "Configs": [)") + c.Entry + "]}";
        try {
            // Entries must be well-formed JSON. A syntax error would be thrown by the parser
            // inside Load as its own exception type, pass the ContentError handler and end the
            // test with the remaining rows unchecked.
            f.Load(text);
            // ADD_FAILURE records the failure and carries on, so one accepted entry does not hide
            // the results of later rows.
            ADD_FAILURE() << "loaded: " << c.Entry;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "data/Main.json");
            // A match anywhere in the path is enough, so rows can give the path inside the entry
            // without the position in Configs that surrounds it.
            EXPECT_NE(e.Field().find(c.Field), std::string::npos) << "field '" << e.Field() << "' for " << c.Entry;
            // An empty Detail is found in any string, so the row with the unknown Speed field
            // checks the file and the field but leaves the wording open.
            EXPECT_NE(std::string(e.what()).find(c.Detail), std::string::npos) << e.what();
        }
    }
}

// Unlike a CustomerGeneratorConfig, this kind loads without a DepartureAreaId. The entry also
// omits Interval, so leaving that out is not an error.
TEST(BalanceDataTest, AGeneratorConfigIsFoundUnderItsGeneratorId) {
    BalanceFixture f;
    f.Load(R"({"$type": "ConfigsData", "Configs": [
        {"$type": "AssistantGeneratorConfig", "Id": {"id": "Spawner"}, "Characters": [{"id": "Passenger"}], "Delay": 3}]})");
    auto spawner = f.Id<CharacterGeneratorId>("Spawner");
    // The id is dereferenced below, so a null pointer has to stop the test here instead of
    // crashing the run.
    ASSERT_NE(spawner, nullptr);
    auto config = f.Main<ConfigsData>()->Get<AssistantGeneratorConfig>(*spawner);
    EXPECT_FLOAT_EQ(config->Delay(), 3.0f);
    EXPECT_EQ(config->Characters().size(), 1u);
}

} // namespace
