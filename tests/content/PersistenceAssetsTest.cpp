// The persistence id provider over the shipped ids, and the placement asset:
// what a scene or data file gives them, and the clear errors for an id that
// names no saved object or a placement left out.
#include <gtest/gtest.h>

#include <string>

#include "foundation/persistence/PersistenceIdProvider.hpp"
#include "foundation/persistence/ScriptablePlacement.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/scene_io/ContentError.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "platform/scene_io/DataAssetLibrary.hpp"

namespace {

using namespace Brackwell::Platform;
using Brackwell::Utils::Persistence::PersistenceIdProvider;
using Brackwell::Utils::Persistence::ScriptablePlacement;

// The provider on one object "Thing" of a scene read against the shipped ids;
// the failure message, empty on success.
std::string LoadProvider(Engine& engine, ContentLibrary& library, const std::string& fields) {
    // The fields text is spliced in unescaped, so it must itself be a complete JSON value, braces
    // included; malformed text makes parse throw before any scene is registered.
    const nlohmann::json document = nlohmann::json::parse(
        R"({"objects": [{"name": "Thing", "components": [{"type": "PersistenceIdProvider", "fields": )" + fields + "}]}]}");
    // The builder keeps its own copy of the document but only a reference to the library, so the
    // library has to stay alive for as long as the engine may build this scene.
    engine.RegisterScene("Main", [&library, document](Scene& scene) { library.BuildScene(scene, document, "scenes/Main.json"); });
    LogCapture quiet;
    SceneOperation op = engine.LoadStartupScene();
    return op.IsFailed() ? op.Error() : std::string();
}

// The first block proves an accepted id through the built component; the table then proves the
// refusals through the load operation's error text.
TEST(PersistenceIdProviderTest, NamesTheSavedObjectOfAnyPersistenceKindAndRefusesOtherIds) {
    {
        Engine engine;
        ContentLibrary library(ContentLibrary::DefaultRoot(), engine);
        library.Load();
        ASSERT_EQ(LoadProvider(engine, library, R"({ "Id": { "id": "Money" } })"), "");
        // The empty error asserted above is what makes this chain reasonable to dereference: the
        // scene was built, so its root object can be looked up by name.
        auto* provider = engine.ActiveScene()->FindRoot("Thing")->GetComponent<PersistenceIdProvider>();
        ASSERT_NE(provider, nullptr);
        ASSERT_NE(provider->Id(), nullptr);
        EXPECT_EQ(provider->Id()->ToString(), "3b0908e7-85f3-4530-ae16-c89772ae7684") << "the currency's own id";
    }
    struct Case {
        const char* Fields;
        const char* Detail;
    };
    // Three ways to go wrong: an id that is found but has the wrong kind, a field left out, and an
    // id that cannot be found. Detail is only a fragment searched for in the message, so the
    // wording around it may change freely.
    const Case cases[] = {
        {R"({ "Id": { "id": "UpgradeBoatPuff" } })", "names no saved object"},
        {R"({})", "is required"},
        {R"({ "Id": { "id": "NoSuchId" } })", "NoSuchId"},
    };
    // Each case gets a fresh engine and library because LoadProvider registers a scene called Main
    // and starts it, and the cases must not share that state.
    for (const Case& c : cases) {
        Engine engine;
        ContentLibrary library(ContentLibrary::DefaultRoot(), engine);
        library.Load();
        const std::string error = LoadProvider(engine, library, c.Fields);
        EXPECT_NE(error.find("Id"), std::string::npos) << c.Fields << ": " << error;
        EXPECT_NE(error.find(c.Detail), std::string::npos) << c.Fields << ": " << error;
    }
}

TEST(ScriptablePlacementTest, ReadsItsPlacementAndRefusesAMissingOrEmptyOne) {
    DataAssetLibrary data;
    // Each entry is a name, a file path and the parsed document. The name is the key for Get and
    // Find, while the path is what a ContentError reports as its file.
    data.Load({{"ShopPlacement", "data/ShopPlacement.json",
                nlohmann::json::parse(R"({ "$type": "ScriptablePlacement", "Placement": "shop_button" })")}});
    EXPECT_EQ(data.Get<ScriptablePlacement>("ShopPlacement")->Placement(), "shop_button");

    // A key that is absent and a key holding an empty string must end in the same error, both
    // naming the Placement field.
    for (const char* broken : {R"({ "$type": "ScriptablePlacement" })", R"({ "$type": "ScriptablePlacement", "Placement": "" })"}) {
        DataAssetLibrary other;
        try {
            other.Load({{"Broken", "data/Broken.json", nlohmann::json::parse(broken)}});
            ADD_FAILURE() << broken << " loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "data/Broken.json") << e.what();
            EXPECT_EQ(e.Field(), "Placement") << e.what();
        }
        // The lookup runs after the catch, on the same library whose Load threw, so an entry
        // stored before its fields were checked would show up here.
        EXPECT_EQ(other.Find("Broken"), nullptr) << "a failed file adds nothing";
    }
}

} // namespace
