/*
 * Loads id files and data assets from JSON built in memory and checks both the objects that come
 * out and the errors for faulty content. Libraries are filled first and then asked by name, GUID,
 * kind or type. The fault tests run a table of bad inputs, each against a fresh library, and
 * compare the file, asset path, field and detail carried by the ContentError. They also check that
 * a load that fails leaves nothing of itself behind.
 */
#include <gtest/gtest.h>

#include "tests/platform/scene_io/SceneIoTestTypes.hpp"
#include "platform/core/Engine.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "platform/scene_io/DataAssetLibrary.hpp"
#include "platform/scene_io/IdAssetLibrary.hpp"
#include "platform/scene_io/JsonFile.hpp"

using namespace Brackwell::Platform;
using namespace SceneIoTest;

namespace {

// Two valid GUIDs that differ only in their last digit.
constexpr const char* GuidA = "5b1f2d7a-1c3e-4f6a-9b8d-0e2c4a6b8d01";
constexpr const char* GuidB = "5b1f2d7a-1c3e-4f6a-9b8d-0e2c4a6b8d02";

// Builds the JSON of one id file. The list is made an array explicitly, so that no ids gives an
// empty array and not null. In the return, nlohmann reads a brace list of pairs that start with a
// string as an object.
nlohmann::json IdFile(const char* kind, std::vector<std::pair<std::string, std::string>> ids) {
    nlohmann::json list = nlohmann::json::array();
    for (auto& [name, guid] : ids) list.push_back({{"name", name}, {"guid", guid}});
    return {{"kind", kind}, {"ids", list}};
}

TEST(IdAssets, LoadedIdsAreFoundByNameGuidAndKind) {
    IdAssetLibrary ids;
    ids.LoadJson(IdFile("ProductId", {{"Money", GuidA}}), "ids/a.json");
    // This GUID is written in braces and must parse to the same value as the plain form.
    ids.LoadJson(IdFile("CharacterId", {{"Hero", std::string("{") + GuidB + "}"}}), "ids/b.json");
    ASSERT_TRUE(ids.Find("Hero"));
    EXPECT_EQ(ids.Find("Hero")->Kind(), "CharacterId");
    // Compares pointers: both lookups have to lead to the one stored asset, not to equal copies.
    EXPECT_EQ(ids.FindByGuid(Guid::Parse(GuidA)), ids.Find("Money"));
    EXPECT_EQ(ids.OfKind("ProductId").size(), 1u);
    EXPECT_EQ(ids.Find("Gold"), nullptr);
}

TEST(IdAssets, EachFaultNamesTheFileTheAssetAndTheField) {
    // Second is loaded after a good file that holds Money with GuidA. Path is the asset's name, or
    // empty when the fault belongs to the whole file, as with an unknown kind. Detail need only be
    // a part of the message.
    struct Case {
        const char* Name;
        nlohmann::json Second;
        const char* Path;
        const char* Field;
        const char* Detail;
    } cases[] = {
        {"name used in another file", IdFile("ProductId", {{"Money", GuidB}}), "Money", "name", "already used in ids/first.json"},
        {"name used twice in a file", IdFile("ProductId", {{"Gem", GuidB}, {"Gem", "5b1f2d7a-1c3e-4f6a-9b8d-0e2c4a6b8d03"}}), "Gem", "name", "twice"},
        {"GUID used in another file", IdFile("ProductId", {{"Gem", GuidA}}), "Gem", "guid", "already used by 'Money'"},
        {"zero GUID", IdFile("ProductId", {{"Gem", "00000000-0000-0000-0000-000000000000"}}), "Gem", "guid", "zero GUID"},
        {"GUID that does not parse", IdFile("ProductId", {{"Gem", "not-a-guid"}}), "Gem", "guid", "is not a GUID"},
        {"unregistered kind", IdFile("WeaponId", {{"Gem", GuidB}}), "", "kind", "unknown id kind 'WeaponId'"},
        {"unknown field", nlohmann::json{{"kind", "ProductId"}, {"ids", {{{"name", "Gem"}, {"guid", GuidB}, {"colour", 1}}}}},
         "Gem", "colour", "unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        IdAssetLibrary ids;
        // Clashes across files need something to clash with, and a fresh library keeps one case
        // from affecting the next.
        ids.LoadJson(IdFile("ProductId", {{"Money", GuidA}}), "ids/first.json");
        try {
            ids.LoadJson(c.Second, "ids/second.json");
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "ids/second.json");
            EXPECT_EQ(e.Path(), c.Path) << e.what();
            EXPECT_EQ(e.Field(), c.Field) << e.what();
            EXPECT_NE(e.Detail().find(c.Detail), std::string::npos) << e.what();
        }
        // Only Money is left. In the case of a name used twice, the first Gem is valid by itself
        // and still must not stay.
        EXPECT_EQ(ids.All().size(), 1u) << "a bad file adds none of its ids";
    }
}

TEST(DataAssets, PolymorphicListsAndReferencesToLaterAssetsLoad) {
    DataAssetLibrary data;
    // Main refers to Spare, which comes after it in the batch, so the reference cannot be settled
    // by reading the assets once in order.
    data.Load({
        {"Main", "data/Main.json",
         nlohmann::json::parse(R"({"$type": "Tuning", "Multiplier": 3, "Fallback": {"data": "Spare"},
            "Configs": [{"$type": "CashConfig", "Amount": 5}, {"$type": "SpeedConfig", "Speed": 1.5}]})")},
        {"Spare", "data/Spare.json", nlohmann::json::parse(R"({"$type": "Tuning"})")},
    });
    auto main = data.Get<Tuning>("Main");
    EXPECT_EQ(main->Name(), "Main");
    EXPECT_EQ(main->Multiplier, 3);
    EXPECT_EQ(main->Fallback, data.Get<Tuning>("Spare"));
    ASSERT_EQ(main->Configs.size(), 2u);
    // The "$type" of each list entry picks the class to create, and the cast gives null if the
    // wrong one was made. The ASSERT below guards the dereferences.
    auto* cash = dynamic_cast<CashConfig*>(main->Configs[0].get());
    auto* speed = dynamic_cast<SpeedConfig*>(main->Configs[1].get());
    ASSERT_TRUE(cash && speed);
    EXPECT_EQ(cash->Amount, 5);
    EXPECT_FLOAT_EQ(speed->Speed, 1.5f);
    // The asset exists but is a Tuning; asking for it as another type counts as not found.
    EXPECT_THROW(data.Get<Palette>("Main"), KeyNotFound);
}

TEST(DataAssets, EachFaultNamesTheFileTheAssetAndTheField) {
    // Field is the path inside the asset, with list positions counted from 0. In the FuelConfig
    // case the first entry is valid, so the fault is reported at Configs[1].$type.
    struct Case {
        const char* Text;
        const char* Field;
        const char* Detail;
    } cases[] = {
        {R"({"Multiplier": 2})", "$type", "needs the data asset type name"},
        {R"({"$type": "Tunings"})", "$type", "unknown data asset type 'Tunings'"},
        {R"({"$type": "Tuning", "Multiplier": 0})", "Multiplier", "0 is below the minimum 1"},
        {R"({"$type": "Tuning", "Configs": [{"$type": "CashConfig"}, {"$type": "FuelConfig"}]})", "Configs[1].$type",
         "unknown IConfig type 'FuelConfig'"},
        {R"({"$type": "Tuning", "Configs": [{"Amount": 1}]})", "Configs[0]", "needs a \"$type\""},
        {R"({"$type": "Tuning", "Configs": [{"$type": "CashConfig", "Amount": -1}]})", "Configs[0].Amount",
         "-1 is below the minimum 0"},
        {R"({"$type": "Tuning", "Configs": [{"$type": "SpeedConfig", "Sped": 1}]})", "Configs[0].Sped", "unknown field"},
        {R"({"$type": "Tuning", "Fallback": {"data": "Colours"}})", "Fallback", "is a Palette, not a Tuning"},
        {R"({"$type": "Tuning", "Spawn": {"template": "Crate"}})", "Spawn", "template references are not available here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        DataAssetLibrary data;
        try {
            // Colours is valid in each batch and has two uses: it is the target of the wrong type
            // for the Fallback case, and it shows below that a good asset is dropped along with a
            // bad one.
            data.Load({{"Main", "data/Main.json", nlohmann::json::parse(c.Text)},
                       {"Colours", "data/Colours.json", nlohmann::json::parse(R"({"$type": "Palette"})")}});
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "data/Main.json");
            EXPECT_EQ(e.Path(), "Main");
            EXPECT_EQ(e.Field(), c.Field) << e.what();
            EXPECT_NE(e.Detail().find(c.Detail), std::string::npos) << e.what();
        }
        EXPECT_EQ(data.Find("Colours"), nullptr) << "a failed batch adds nothing";
    }
}

} // namespace

TEST(JsonFiles, NestingPastTheLimitIsAContentErrorNamingTheFile) {
    const int levels = JsonFile::MaxNesting;
    // Exactly the permitted number of open brackets, which must still parse; the loop below adds
    // one more level to it.
    const std::string atLimit = std::string(levels, '[') + std::string(levels, ']');
    EXPECT_TRUE(JsonFile::Parse(atLimit, "data/Fine.json").is_array());
    // A value far past the limit inside a data asset used to overflow the stack as it was read.
    const std::string deep = R"({"$type": "X", "Value": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    for (const std::string& text : {"[" + atLimit + "]", deep}) {
        try {
            (void)JsonFile::Parse(text, "data/Deep.json");
            ADD_FAILURE() << "a document past the limit was read";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("data/Deep.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("deeper than " + std::to_string(JsonFile::MaxNesting)), std::string::npos) << e.what();
        }
    }
}
