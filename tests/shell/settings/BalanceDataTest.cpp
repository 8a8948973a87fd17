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
  "_configs": [
    {"$type": "CustomerConfig", "_id": {"id": "Passenger"}, "_receiveProductInterval": 0.2,
     "_sendProductInterval": 0.3, "_speed": 3.5},
    {"$type": "PlayerCharacterConfig", "_id": {"id": "Player"}, "_receiveProductInterval": 0.1,
     "_sendProductInterval": 0.15, "_unlockTime": 2},
    {"$type": "CharacterConfig", "_id": {"id": "Player"}, "_receiveProductInterval": 9, "_sendProductInterval": 9},
    {"$type": "CustomerGeneratorConfig", "_id": {"id": "Spawner"}, "_departureAreaId": {"id": "GateA"},
     "_delay": 1, "_interval": 4, "_characters": [{"id": "Passenger"}]},
    {"$type": "DepartureAreaConfig", "_id": {"id": "GateA"}, "_tag": "gate_a", "_productsLoadInterval": 0.5,
     "_departureButtonFillDuration": 1.5,
     "_levelConfigs": [
       {"_flightConditions": {"_seatCount": 4, "_productConditions": [
          {"_productPersistenceId": {"id": "Luggage"}, "_amount": 6}]},
        "_flightRewardAmount": 120, "_upgradePrice": 0},
       {"_flightConditions": {"_seatCount": 6}, "_flightRewardAmount": 200, "_upgradePrice": 500}],
     "_numberConfigs": [
       {"_upgradeKind": "AssistantMoveSpeed", "_configs": [{"_value": 2, "_upgradePrice": 0},
                                                           {"_value": 2.5, "_upgradePrice": 150}]},
       {"_upgradeKind": "AssistantMoveSpeed", "_configs": []}],
     "_prependingFlightConditions": [{"_seatCount": 1}]},
    {"$type": "ProductConverterConfig", "_id": {"id": "Converter"}, "_productReceiver": {"_maxAmount": 10},
     "_productSender": {"_maxAmount": 5}, "_interval": 2, "_fromAmount": 3, "_toAmount": 1},
    {"$type": "ProductExchangerConfig", "_id": {"id": "Counter"}, "_receiverConfig": {"_maxAmount": 8}},
    {"$type": "DepartureAreaProductConditionUnlockerConfig", "_id": {"id": "UnlockFirst"},
     "_productPersistenceId": {"id": "Fuel"}, "_departureAreaPersistenceIds": [{"id": "GateA"}]}
  ]
})";

TEST(BalanceDataTest, ConfigsAreFoundUnderTheirIdsWithEveryFieldRead) {
    BalanceFixture f;
    f.Load(LevelConfigs);
    auto data = f.Main<ConfigsData>();

    auto customer = data->Get<CustomerConfig>(*f.Id<CharacterId>("Passenger"));
    EXPECT_FLOAT_EQ(customer->ReceiveProductInterval(), 0.2f);
    EXPECT_FLOAT_EQ(customer->SendProductInterval(), 0.3f);
    EXPECT_FLOAT_EQ(customer->Speed(), 3.5f);
    EXPECT_EQ(data->Get<CharacterConfig>(*f.Id<CharacterId>("Passenger")), customer) << "a kind answers for its base";

    auto player = data->Get<PlayerCharacterConfig>(*f.Id<CharacterId>("Player"));
    EXPECT_FLOAT_EQ(player->UnlockTime(), 2.0f);
    EXPECT_FLOAT_EQ(player->ReceiveProductInterval(), 0.1f) << "the earlier of two configs with one id wins";

    auto generator = data->Get<CustomerGeneratorConfig>(*f.Id<CharacterGeneratorId>("Spawner"));
    EXPECT_EQ(generator->DepartureAreaId(), f.Id<LevelObjectPersistenceId>("GateA"));
    ASSERT_EQ(generator->Characters().size(), 1u);
    EXPECT_EQ(generator->Characters()[0], f.Id<CharacterId>("Passenger"));
    EXPECT_FLOAT_EQ(generator->Interval(), 4.0f);

    auto area = data->Get<DepartureAreaConfig>(*f.Id<LevelObjectPersistenceId>("GateA"));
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
    EXPECT_EQ(areaView.GetLevelConfigs()[1].UpgradePrice(), 500);
    EXPECT_EQ(areaView.GetPrependingFlightConditions().size(), 1u);
    const auto& speeds = areaView.GetNumberUpgradeConfigs(DepartureAreaUpgradeKind::AssistantMoveSpeed);
    ASSERT_EQ(speeds.size(), 2u) << "the first table of the kind";
    EXPECT_FLOAT_EQ(speeds[1].ValueAsFloat(), 2.5f);
    EXPECT_EQ(speeds[1].UpgradePrice(), 150);

    auto converter = data->Get<ProductConverterConfig>(*f.Id<LevelObjectPersistenceId>("Converter"));
    const IHaveProductReceiverConfig& receiverSide = *converter;
    const IHaveProductSenderConfig& senderSide = *converter;
    EXPECT_EQ(receiverSide.ProductReceiver().MaxAmount(), 10);
    EXPECT_EQ(senderSide.ProductSender().MaxAmount(), 5);
    EXPECT_EQ(converter->FromAmount(), 3);
    EXPECT_EQ(converter->ToAmount(), 1);
    EXPECT_EQ(data->Get<ProductExchangerConfig>(*f.Id<LevelObjectPersistenceId>("Counter"))->ProductReceiver().MaxAmount(), 8);

    auto unlocker = data->Get<DepartureAreaProductConditionUnlockerConfig>(*f.Id<UnlockerPersistenceId>("UnlockFirst"));
    EXPECT_EQ(unlocker->ProductPersistenceId(), f.Id<ProductPersistenceId>("Fuel"));
    ASSERT_EQ(unlocker->DepartureAreaPersistenceIds().size(), 1u);
}

TEST(BalanceDataTest, GetFailsDistinctlyForAMissingIdAndForAConfigOfAnotherKind) {
    BalanceFixture f;
    f.Load(LevelConfigs);
    auto data = f.Main<ConfigsData>();

    EXPECT_THROW(data->Get<CharacterConfig>(*f.Id<ProductPersistenceId>("Money")), Brackwell::Platform::InvalidOperation);
    EXPECT_THROW(data->Get<ProductGeneratorConfig>(*f.Id<LevelObjectPersistenceId>("Counter")), Brackwell::Platform::InvalidCast);
    EXPECT_THROW(data->Get<CustomerConfig>(*f.Id<CharacterId>("Player")), Brackwell::Platform::InvalidCast)
        << "the first config of the id decides, not a later one that would fit";

    // Ids match by GUID, whatever object or kind carries it.
    auto sameGuid = Brackwell::Utils::Persistence::PersistenceId::CreateWithGuid(f.Id<LevelObjectPersistenceId>("Counter")->Guid());
    EXPECT_NO_THROW(data->Get<ProductExchangerConfig>(*sameGuid));
}

TEST(BalanceDataTest, AreaAndPlayerUpgradeTablesFailWithTheKindWhenMissing) {
    BalanceFixture f;
    f.Load(LevelConfigs);
    auto area = f.Main<ConfigsData>()->Get<DepartureAreaConfig>(*f.Id<LevelObjectPersistenceId>("GateA"));
    try {
        area->GetNumberUpgradeConfigs(DepartureAreaUpgradeKind::AssistantCount);
        FAIL() << "no table of the kind";
    } catch (const Brackwell::Platform::ArgumentOutOfRange& e) {
        EXPECT_EQ(e.Param(), "upgradeKind");
        EXPECT_EQ(e.ActualValue(), "AssistantCount");
        EXPECT_STREQ(e.what(), "Not found");
    }

    BalanceFixture g;
    g.Load(R"({"$type": "GameplayUpgradesConfig", "_entries": [
        {"_upgradeKind": "PlayerMoveSpeed", "_configs": [{"_value": 4, "_upgradePrice": 0}, {"_value": 5, "_upgradePrice": 80}]},
        {"_upgradeKind": "PlayerMoveSpeed", "_configs": []},
        {"_upgradeKind": "PlayerStackCapacity", "_configs": [{"_value": 3, "_upgradePrice": 0}]}]})");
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

TEST(BalanceDataTest, UnlockOrderGivesPositionsByGuidAndMinusOneForUnlisted) {
    BalanceFixture f;
    f.Load(R"({"$type": "UnlockOrderConfigData", "_order": [{"id": "UnlockFirst"}, {"id": "UnlockSecond"}]})");
    auto order = f.Main<UnlockOrderConfigData>();
    EXPECT_EQ(order->FindOrder(*f.Id<UnlockerPersistenceId>("UnlockFirst")), 0);
    EXPECT_EQ(order->FindOrder(*f.Id<UnlockerPersistenceId>("UnlockSecond")), 1);
    EXPECT_EQ(order->FindOrder(*f.Id<UnlockerPersistenceId>("UnlockFree")), -1);
    auto copy = UnlockerPersistenceId::Create("Copy", f.Id<UnlockerPersistenceId>("UnlockSecond")->Guid());
    EXPECT_EQ(order->FindOrder(*copy), 1);
}

TEST(BalanceDataTest, ValueAsIntegerTruncatesTowardZeroAndNeverCastsWhatAnIntCannotHold) {
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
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
    for (const auto& c : cases) EXPECT_EQ(NumberUpgradeConfig(c.Value, 0).ValueAsInteger(), c.Expected) << c.Value;
}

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
    const Case cases[] = {
        {R"({"$type": "DepartureAreaConfig", "_id": {"id": "GateA"}, "_levelConfigs": [{"_flightConditions": {"_seatCount": 0}}]})",
         "_levelConfigs[0]._flightConditions._seatCount", "0 is below the minimum 1"},
        {R"({"$type": "DepartureAreaConfig", "_id": {"id": "GateA"}, "_prependingFlightConditions": [{"_seatCount": 1,
            "_productConditions": [{"_productPersistenceId": {"id": "Luggage"}, "_amount": 0}]}]})",
         "_prependingFlightConditions[0]._productConditions[0]._amount", "below the minimum 1"},
        {R"({"$type": "DepartureAreaConfig", "_id": {"id": "GateA"}, "_flightRewardMultiplier": 0})",
         "_flightRewardMultiplier", "0 is below the minimum 1"},
        {R"({"$type": "DepartureAreaConfig", "_id": {"id": "GateA"}, "_levelConfigs": [{"_flightConditions": {"_seatCount": 2},
            "_upgradePrice": -5}]})",
         "_levelConfigs[0]._upgradePrice", "below the minimum 0"},
        {R"({"$type": "DepartureAreaConfig", "_id": {"id": "GateA"}, "_levelConfigs": [{"_upgradePrice": 5}]})",
         "_levelConfigs[0]._flightConditions", "is required"},
        {R"({"$type": "DepartureAreaConfig", "_id": {"id": "GateA"}, "_departureButtonFillDuration": -1})",
         "_departureButtonFillDuration", "below the minimum 0"},
        {R"({"$type": "DepartureAreaConfig", "_id": {"id": "GateA"}, "_numberConfigs": [{"_upgradeKind": "AreaLevel",
            "_configs": [{"_value": 1e39}]}]})",
         "_numberConfigs[0]._configs[0]._value", "not a finite number"},
        {R"({"$type": "DepartureAreaConfig", "_id": {"id": "GateA"}, "_numberConfigs": [{"_upgradeKind": "Wings"}]})",
         "_numberConfigs[0]._upgradeKind", "'Wings' is not a DepartureAreaUpgradeKind"},
        {R"({"$type": "CharacterConfig", "_id": {"id": "Player"}, "_receiveProductInterval": -0.1})",
         "_receiveProductInterval", "below the minimum 0"},
        {R"({"$type": "PlayerCharacterConfig", "_id": {"id": "Player"}, "_unlockTime": -2})", "_unlockTime", "below the minimum 0"},
        {R"({"$type": "ProductGeneratorConfig", "_id": {"id": "Counter"}, "_maxAmount": -1})", "_maxAmount", "below the minimum 0"},
        {R"({"$type": "ProductSpendUnlockerConfig", "_id": {"id": "UnlockFirst"}, "_amount": -100})", "_amount", "below the minimum 0"},
        {R"({"$type": "ProductThrowAwayReceiverConfig", "_id": {"id": "Counter"}, "_delayBeforeThrowAway": -1})",
         "_delayBeforeThrowAway", "below the minimum 0"},
        {R"({"$type": "ProductConverterConfig", "_id": {"id": "Converter"}, "_productReceiver": {"_maxAmount": -1}})",
         "_productReceiver._maxAmount", "below the minimum 0"},
        {R"({"$type": "ProductConverterConfig", "_id": {"id": "Converter"}, "_fromAmount": 1.5})", "_fromAmount", "whole number"},
        {R"({"$type": "CustomerGeneratorConfig", "_id": {"id": "Spawner"}, "_departureAreaId": {"id": "GateA"},
            "_characters": [null]})",
         "_characters[0]", "is required"},
        {R"({"$type": "CustomerGeneratorConfig", "_id": {"id": "Spawner"}})", "_departureAreaId", "is required"},
        {R"({"$type": "CustomerGeneratorConfig", "_id": {"id": "Spawner"}, "_departureAreaId": {"id": "Passenger"}})",
         "_departureAreaId", "not a LevelObjectPersistenceId"},
        {R"({"$type": "CharacterConfig"})", "_id", "is required"},
        {R"({"$type": "CharacterConfig", "_id": {"id": "Nobody"}})", "_id", "Nobody"},
        {R"({"$type": "CharacterConfig", "_id": {"id": "Player"}, "_speed": 1})", "_speed", ""},
        {R"({"$type": "RocketConfig", "_id": {"id": "Player"}})", "$type", "RocketConfig"},
        {"null", "_configs[0]", "is required"},
    };
    for (const Case& c : cases) {
        BalanceFixture f;
        const std::string text = std::string(R"({"$type": "ConfigsData", "_configs": [)") + c.Entry + "]}";
        try {
            f.Load(text);
            ADD_FAILURE() << "loaded: " << c.Entry;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "data/Main.json");
            EXPECT_NE(e.Field().find(c.Field), std::string::npos) << "field '" << e.Field() << "' for " << c.Entry;
            EXPECT_NE(std::string(e.what()).find(c.Detail), std::string::npos) << e.what();
        }
    }
}

TEST(BalanceDataTest, AGeneratorConfigIsFoundUnderItsGeneratorId) {
    BalanceFixture f;
    f.Load(R"({"$type": "ConfigsData", "_configs": [
        {"$type": "AssistantGeneratorConfig", "_id": {"id": "Spawner"}, "_characters": [{"id": "Passenger"}], "_delay": 3}]})");
    auto spawner = f.Id<CharacterGeneratorId>("Spawner");
    ASSERT_NE(spawner, nullptr);
    auto config = f.Main<ConfigsData>()->Get<AssistantGeneratorConfig>(*spawner);
    EXPECT_FLOAT_EQ(config->Delay(), 3.0f);
    EXPECT_EQ(config->Characters().size(), 1u);
}

} // namespace
