/*
 * Checks how saved components turn into JSON and come back, using real save files in temporary
 * folders rather than mocks. The first test serializes a single object in memory, and the next
 * three go through a file: they save or hand-write it, launch a storage over it and read the
 * components through a PersistenceService. A second launch on the same rig stands for a game
 * restart, because the new storage knows nothing but what the file holds. The last two tests need
 * no storage and watch the observable properties of a component directly.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/shell/persistence/SaveRig.hpp"
#include "platform/core/Log.hpp"
#include "shell/persistence/DepartureAreaPrependingConditionsPassedPersistentComponent.hpp"
#include "shell/persistence/DepartureAreaUpgradePersistentComponent.hpp"
#include "shell/persistence/DeparturesStartedPersistentComponent.hpp"
#include "shell/persistence/GameplayUpgradesPersistentComponent.hpp"
#include "shell/persistence/InProductPersistentComponent.hpp"
#include "shell/persistence/OutProductPersistentComponent.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/persistence/UnlockPersistentComponent.hpp"
#include "shell/persistence/UpgradePersistentComponent.hpp"

using namespace Brackwell::Dockmere::Persistence;
using Brackwell::Dockmere::Configs::DepartureAreaUpgradeKind;
using Brackwell::Dockmere::Configs::GameplayUpgradeKind;
using Brackwell::Platform::LogCapture;
using Brackwell::Platform::LogLevel;
using Brackwell::Utils::Persistence::PersistenceId;
using Brackwell::Utils::Persistence::PersistenceService;
using Brackwell::Utils::Persistence::PersistenceServiceExtension;
using Brackwell::Utils::Persistence::PersistentObject;

namespace {

constexpr const char* GuidA = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* GuidB = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// Builds a new id object on every call, so lookups that pass a fresh Id(GuidA) work by guid value
// and not by pointer.
std::shared_ptr<PersistenceId> Id(const char* guid) { return PersistenceId::CreateWithGuidString(guid); }

// The "Components" written for one object holding just the component the
// setup makes; null when the object is not written at all.
template <class T, class Setup>
nlohmann::json WrittenAs(Setup setup) {
    // A new rig per call gives a new folder, so no earlier save can leak into the result.
    SaveRig rig;
    auto storage = rig.Launch();
    auto obj = std::make_shared<PersistentObject>(Id(GuidA));
    // The component is added before the setup runs, so an empty setup shows what a freshly added,
    // untouched component writes.
    setup(*obj->Add<T>());
    const auto file = nlohmann::json::parse(storage->Serialize({obj}));
    // An object whose components all have nothing to save is left out, which makes the file an
    // empty array. The null pointer converts to JSON null, which the callers compare with
    // J(nullptr).
    if (file.empty()) return nullptr;
    // The at() calls throw when the entry or the key is absent, so a changed file layout fails the
    // test instead of comparing against a silent null.
    return file.at(0).at("Components");
}

// Expected "Components" value: an array with one name and payload pair. The comparisons are for
// exact equality, so an extra component, an extra key or a namespace in front of the name fails
// them.
nlohmann::json One(const char* name, nlohmann::json component) {
    return nlohmann::json::array({{{"Name", name}, {"Component", std::move(component)}}});
}

// Pins down which components count as empty. The product and upgrade counts are written at 0,
// while the others tested with an empty setup make the whole object disappear from the file.
TEST(GameSavedComponentsTest, WritesOnlyComponentsThatHoldSomethingUnderTheirBareNames) {
    using J = nlohmann::json;
    EXPECT_EQ(WrittenAs<ProductPersistentComponent>([](auto&) {}), One("ProductPersistentComponent", {{"Value", 0}}))
        << "a product count is always written, even at 0";
    EXPECT_EQ(WrittenAs<InProductPersistentComponent>([](auto& c) { c.SetValue(4); }),
              One("InProductPersistentComponent", {{"Value", 4}}));
    EXPECT_EQ(WrittenAs<OutProductPersistentComponent>([](auto& c) { c.SetValue(2); }),
              One("OutProductPersistentComponent", {{"Value", 2}}));
    // Like the product count, this one is written without any set, so its zero is data and not
    // absence.
    EXPECT_EQ(WrittenAs<UpgradePersistentComponent>([](auto&) {}), One("UpgradePersistentComponent", {{"Value", 0}}));

    // Here 0 means nothing to save, and a value of 1 is already enough to be written.
    EXPECT_EQ(WrittenAs<DeparturesStartedPersistentComponent>([](auto&) {}), J(nullptr));
    EXPECT_EQ(WrittenAs<DeparturesStartedPersistentComponent>([](auto& c) { c.SetValue(1); }),
              One("DeparturesStartedPersistentComponent", {{"Value", 1}}));
    EXPECT_EQ(WrittenAs<DepartureAreaPrependingConditionsPassedPersistentComponent>([](auto&) {}), J(nullptr));
    EXPECT_EQ(WrittenAs<DepartureAreaPrependingConditionsPassedPersistentComponent>([](auto& c) { c.SetValue(2); }),
              One("DepartureAreaPrependingConditionsPassedPersistentComponent", {{"Value", 2}}));

    // Two independent fields decide whether this one is written, and either is enough: the flag
    // alone gives Value 0 with true, an amount of 30 alone gives 30 with false. Once written, both
    // fields appear, including the one still at its default.
    EXPECT_EQ(WrittenAs<UnlockPersistentComponent>([](auto&) {}), J(nullptr));
    EXPECT_EQ(WrittenAs<UnlockPersistentComponent>([](auto& c) { c.MarkUnlockedOnce(); }),
              One("UnlockPersistentComponent", {{"Value", 0}, {"WasUnlockedOnce", true}}));
    EXPECT_EQ(WrittenAs<UnlockPersistentComponent>([](auto& c) { c.SetValue(30); }),
              One("UnlockPersistentComponent", {{"Value", 30}, {"WasUnlockedOnce", false}}));

    // Levels are keyed by the kind's name, not its number, and a kind that was never incremented
    // has no entry.
    EXPECT_EQ(WrittenAs<GameplayUpgradesPersistentComponent>([](auto&) {}), J(nullptr));
    EXPECT_EQ(WrittenAs<GameplayUpgradesPersistentComponent>(
                  [](auto& c) { c.IncrementLevel(GameplayUpgradeKind::PlayerStackCapacity); }),
              One("GameplayUpgradesPersistentComponent", {{"Levels", {{"PlayerStackCapacity", 1}}}}));
    // Two increments of AssistantCount give 2 and one of AreaLevel gives 1. The increments run in
    // the other order than the expected keys, which does not matter because JSON objects compare
    // by key.
    EXPECT_EQ(WrittenAs<DepartureAreaUpgradePersistentComponent>([](auto& c) {
                  c.IncrementLevel(DepartureAreaUpgradeKind::AssistantCount);
                  c.IncrementLevel(DepartureAreaUpgradeKind::AssistantCount);
                  c.IncrementLevel(DepartureAreaUpgradeKind::AreaLevel);
              }),
              One("DepartureAreaUpgradePersistentComponent", {{"Levels", {{"AreaLevel", 1}, {"AssistantCount", 2}}}}));
}

// Full round trip over two objects: one made through GetOrAddComponent, the other filled component
// by component. The values differ (7, 3, 1, 12), so a mix-up between components shows.
TEST(GameSavedComponentsTest, EverythingWrittenComesBackAfterARestartIncludingTheOnceOpenedFlag) {
    SaveRig rig;
    {
        // The inner scope ends the first storage and service before the second launch, so nothing
        // read below can come from objects still in memory.
        auto storage = rig.Launch();
        PersistenceService persistence(storage);
        auto unlock = PersistenceServiceExtension::GetOrAddComponent<UnlockPersistentComponent>(persistence, Id(GuidA));
        unlock->MarkUnlockedOnce();
        // The order of the Add calls matters: the In count goes in before the Out count, and the
        // lookup of the plain product count further down depends on that order surviving the file.
        auto obj = PersistenceServiceExtension::GetOrCreate(persistence, Id(GuidB));
        obj->Add<InProductPersistentComponent>()->SetValue(7);
        obj->Add<OutProductPersistentComponent>()->SetValue(3);
        obj->Add<GameplayUpgradesPersistentComponent>()->IncrementLevel(GameplayUpgradeKind::PlayerMoveSpeed);
        obj->Add<DeparturesStartedPersistentComponent>()->SetValue(12);
        // Setting values does not stand in for this call here; the second launch reads what Save
        // puts in the file.
        storage->Save();
    }
    auto storage = rig.Launch();
    PersistenceService persistence(storage);

    auto unlock = PersistenceServiceExtension::FirstComponent<UnlockPersistentComponent>(persistence, Id(GuidA));
    EXPECT_TRUE(unlock->WasUnlockedOnce()) << "an unlocker opened once stays opened after a restart";
    // The flag was set without paying anything, so it has to come back by itself and not be
    // derived from the amount.
    EXPECT_EQ(unlock->Value(), 0);

    auto obj = PersistenceServiceExtension::Get(persistence, Id(GuidB));
    // Four components were added and four must return. This is an ASSERT because the checks below
    // dereference what First finds.
    ASSERT_EQ(obj->Bindings().size(), 4u);
    EXPECT_EQ(obj->First<InProductPersistentComponent>()->Value(), 7);
    EXPECT_EQ(obj->First<OutProductPersistentComponent>()->Value(), 3) << "each stock kind keeps its own count";
    // No plain ProductPersistentComponent was added, so the lookup has to accept a more specific
    // type. It takes the first match in order, the In count with 7, and not the Out count with 3.
    EXPECT_EQ(obj->First<ProductPersistentComponent>()->Value(), 7) << "the plain count finds the first stock kind";
    auto levels = obj->First<GameplayUpgradesPersistentComponent>();
    EXPECT_EQ(levels->GetLevel(GameplayUpgradeKind::PlayerMoveSpeed), 1);
    // The plain getter and the observable property must agree on a level that came from the file
    // and not from an increment.
    EXPECT_EQ(levels->GetLevelProp(GameplayUpgradeKind::PlayerMoveSpeed).Value(), 1);
    EXPECT_EQ(levels->GetLevel(GameplayUpgradeKind::PlayerStackCapacity), 0);
    EXPECT_EQ(obj->First<DeparturesStartedPersistentComponent>()->ValueProperty().Value(), 12);
}

// A save may name a kind that the enum does not have. That entry is skipped, while its sibling
// level in the same component and the next component still load.
TEST(GameSavedComponentsTest, ALevelOfAnUnknownKindIsDroppedWithAWarningAndTheRestLoads) {
    SaveRig rig;
    // The file is written by hand before Launch, since Launch runs Init and Init is what reads it.
    WriteFileBytes(rig.File, std::string(R"([{"Id": ")") + GuidA + R"(", "Components": [
        {"Name": "GameplayUpgradesPersistentComponent",
         "Component": {"Levels": {"PlayerJumpHeight": 4, "PlayerMoveSpeed": 2}}},
        {"Name": "ProductPersistentComponent", "Component": {"Value": 9}}]}])");
    // Capturing starts before Launch because the warning is raised while the file loads.
    LogCapture log;
    auto storage = rig.Launch();
    ASSERT_TRUE(storage->IsLoaded());
    PersistenceService persistence(storage);
    auto levels = PersistenceServiceExtension::FirstComponent<GameplayUpgradesPersistentComponent>(persistence, Id(GuidA));
    EXPECT_EQ(levels->GetLevel(GameplayUpgradeKind::PlayerMoveSpeed), 2);
    EXPECT_EQ(PersistenceServiceExtension::FirstComponent<ProductPersistentComponent>(persistence, Id(GuidA))->Value(), 9);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayerJumpHeight"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "nothing else went wrong";

    // Dropping the level is permanent: the unknown name is not carried along, so the next save
    // erases it from the file.
    storage->Save();
    EXPECT_EQ(ReadFileBytes(rig.File).find("PlayerJumpHeight"), std::string::npos);
}

// Feeds one bad value per case and checks that the damage stays within that value: the other field
// of the same component, the neighbouring component and the other object load normally.
TEST(GameSavedComponentsTest, ABadAmountOrFlagCostsThatValueOnlyAndTheRestOfTheSaveLoads) {
    struct Case {
        const char* Name;
        const char* Money;  // the wallet's "Component"
        const char* Unlock; // the unlocker's "Component"
        int MoneyLoaded;
        int PaidLoaded;
        bool OpenedLoaded;
        const char* Warning;
    };
    // Wrong types and fractions fall back to the default, while numbers outside the range are
    // moved to its nearest end. So 12.5 loads as 0 and is not rounded, 99999999999 becomes
    // 2147483647, the largest 32-bit int, and -40 becomes 0. In the last case the text "yes"
    // leaves the flag false but the amount 5 beside it survives.
    const Case cases[] = {
        {"fraction of money", R"({"Value": 12.5})", R"({"Value": 5, "WasUnlockedOnce": true})", 0, 5, true,
         "'Value' should be an integer, not the fraction 12.5; it keeps its default value"},
        {"too much money", R"({"Value": 99999999999})", R"({"Value": 5, "WasUnlockedOnce": true})", 2147483647, 5, true,
         "'Value' is out of range (99999999999); it loads as 2147483647"},
        {"negative money", R"({"Value": -40})", R"({"Value": 5, "WasUnlockedOnce": true})", 0, 5, true,
         "'Value' is negative (-40); it loads as 0"},
        {"money as text", R"({"Value": "300"})", R"({"Value": 5, "WasUnlockedOnce": true})", 0, 5, true,
         "'Value' should be an integer, not the text \"300\""},
        {"flag as text", R"({"Value": 300})", R"({"Value": 5, "WasUnlockedOnce": "yes"})", 300, 5, false,
         "'WasUnlockedOnce' should be a boolean, not the text \"yes\""},
    };
    for (const auto& c : cases) {
        SaveRig rig;
        // The money sits in the first object and the unlocker in the second, followed by a good
        // component with value 4. Whichever value is bad, something after it must still load.
        WriteFileBytes(rig.File, std::string(R"([{"Id": ")") + GuidA + R"(", "Components": [
            {"Name": "ProductPersistentComponent", "Component": )" + c.Money + R"(}]},
            {"Id": ")" + GuidB + R"(", "Components": [
            {"Name": "UnlockPersistentComponent", "Component": )" + c.Unlock + R"(},
            {"Name": "DeparturesStartedPersistentComponent", "Component": {"Value": 4}}]}])");
        LogCapture log;
        auto storage = rig.Launch();
        PersistenceService persistence(storage);
        auto money = PersistenceServiceExtension::FirstComponent<ProductPersistentComponent>(persistence, Id(GuidA));
        auto unlock = PersistenceServiceExtension::FirstComponent<UnlockPersistentComponent>(persistence, Id(GuidB));
        auto departures = PersistenceServiceExtension::FirstComponent<DeparturesStartedPersistentComponent>(persistence, Id(GuidB));
        // Stops the test before the null pointers would be dereferenced below.
        ASSERT_TRUE(money && unlock && departures) << c.Name << ": every component loads";
        EXPECT_EQ(money->Value(), c.MoneyLoaded) << c.Name;
        EXPECT_EQ(unlock->Value(), c.PaidLoaded) << c.Name;
        EXPECT_EQ(unlock->WasUnlockedOnce(), c.OpenedLoaded) << c.Name;
        EXPECT_EQ(departures->Value(), 4) << c.Name;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << c.Name;
        // Exactly one warning: the single bad value is reported once, and the good values cause
        // none.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << c.Name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.Warning)) << c.Name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Brackwell.Dockmere.Persistence.")) << c.Name << ": names the component";

        // Saves the repaired values and launches again over the same file, so 99999999999 has now
        // become a plain 2147483647 on disk.
        storage->Save();
        auto again = rig.Launch();
        PersistenceService reread(again);
        EXPECT_EQ(PersistenceServiceExtension::FirstComponent<ProductPersistentComponent>(reread, Id(GuidA))->Value(),
                  c.MoneyLoaded)
            << c.Name << ": the repaired value is what is written back";
    }
}

TEST(GameSavedComponentsTest, ValuePropertyIsMadeOnceAndFollowsSetsWithoutRepeatingEqualValues) {
    ProductPersistentComponent money;
    // Set before the property is first requested, so the property has to start from the stored 5
    // and not from 0.
    money.SetValue(5);
    auto prop = money.ValueProperty();
    std::vector<int> seen;
    auto subscription = prop.Subscribe([&](int v) { seen.push_back(v); });
    // Subscribing already delivered 5. This equal set adds nothing and the next one adds 8, which
    // gives {5, 8}.
    money.SetValue(5);
    money.SetValue(8);
    EXPECT_EQ(seen, (std::vector<int>{5, 8})) << "the current value at once, then changes only";
    EXPECT_EQ(money.Value(), 8);
    EXPECT_EQ(money.ValueProperty().Value(), 8) << "a later request returns the same property";
    // The callback holds a reference to the local vector, so it is detached before the vector goes
    // out of scope.
    subscription.Dispose();
}

TEST(GameSavedComponentsTest, LevelPropertyAskedBeforeAndAfterAnIncrementIsTheSameAndFollowsIt) {
    DepartureAreaUpgradePersistentComponent upgrades;
    // Requested while no level is stored for this kind, so it starts at 0 and must stay connected
    // once the first increment creates the level.
    auto before = upgrades.GetLevelProp(DepartureAreaUpgradeKind::AssistantMoveSpeed);
    std::vector<int> seen;
    auto subscription = before.Subscribe([&](int v) { seen.push_back(v); });
    // The return value is the level after the increment, not before it.
    EXPECT_EQ(upgrades.IncrementLevel(DepartureAreaUpgradeKind::AssistantMoveSpeed), 1);
    EXPECT_EQ(upgrades.IncrementLevel(DepartureAreaUpgradeKind::AssistantMoveSpeed), 2);
    auto after = upgrades.GetLevelProp(DepartureAreaUpgradeKind::AssistantMoveSpeed);
    EXPECT_EQ(after.Value(), 2);
    // The subscription reports the starting 0, then one value per increment.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(upgrades.GetLevelProp(DepartureAreaUpgradeKind::AreaLevel).Value(), 0) << "kinds count apart";
    subscription.Dispose();
}

} // namespace
