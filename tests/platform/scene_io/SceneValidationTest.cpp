/*
 * Feeds scene and project text through the content library and checks what is accepted and how
 * faults are worded. The fixture prepares ids, data assets and a template for the scenes to refer
 * to, and LoadMain writes the scene, builds a library, loads it and returns the error text. A
 * table of faulty scenes is run with a new engine per row, and each error must name the file, the
 * object path and the field. One large valid scene covers the accepted forms, and project file
 * faults are caught as exceptions from Load, before a scene is started.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/scene_io/SceneIoTestTypes.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene_io/ContentLibrary.hpp"

using namespace Brackwell::Platform;
using namespace SceneIoTest;

namespace {

// A content folder with one scene, "Main", whose text each test supplies.
class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.WriteJson("project.json", nlohmann::json{{"scenes", {"Main"}}});
        // Money and Hero are of different kinds, so a field for a ProductId can be given an id
        // that exists but has the wrong kind.
        content.Write("ids/products.json", R"({"kind": "ProductId", "ids": [{"name": "Money", "guid": "5b1f2d7a-1c3e-4f6a-9b8d-0e2c4a6b8d01"}]})");
        content.Write("ids/characters.json", R"({"kind": "CharacterId", "ids": [{"name": "Hero", "guid": "5b1f2d7a-1c3e-4f6a-9b8d-0e2c4a6b8d02"}]})");
        // Tuning and Palette play the same part for data assets: the Settings field takes a
        // Tuning, and naming Palette must fail on its type.
        content.Write("data/Tuning.json", R"({"$type": "Tuning", "Multiplier": 2})");
        content.Write("data/Palette.json", R"({"$type": "Palette", "Main": "#ff000080"})");
        content.Write("templates/Crate.json", R"({"components": [{"type": "Marker"}]})");
    }

    // Loads Main from text; returns the failure message, empty on success.
    std::string LoadMain(const std::string& sceneText) {
        // The file has to be in place before the library loads, because project.json lists Main
        // and a listed scene without a file is refused.
        content.Write("scenes/Main.json", sceneText);
        library = std::make_unique<ContentLibrary>(content.Root(), *engine);
        // Load reads the shared content and throws ContentError on a fault in it, which this
        // helper does not catch. A fault in the scene text itself comes back through the
        // operation.
        library->Load();
        library->RegisterScenes();
        LogCapture quiet;
        // The result is read without stepping the engine, as the startup load is finished when the
        // call returns.
        SceneOperation op = engine->LoadStartupScene();
        return op.IsFailed() ? op.Error() : std::string();
    }

    // A new engine for each case of a table.
    void Fresh() {
        // The library was given a reference to the engine, so it must go before that engine is
        // replaced.
        library.reset();
        engine = std::make_unique<Engine>();
    }

    TempContent content;
    // Created up front so that a test with a single load can call LoadMain without Fresh.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<ContentLibrary> library;
};

// The scene "Level" > "Truck" with the given component entries on Truck.
std::string TruckScene(const std::string& components) {
    // The text is pasted between the brackets of Truck's component list, so it may hold one entry
    // or several separated by commas. Faults in it are reported under "Level/Truck".
    return R"({"objects": [{"name": "Level", "children": [{"name": "Truck", "components": [)" + components +
           "]}]}]}";
}

// One row of the fault table. Path and Field are joined into the expected location, and Detail is
// a piece of the explanation, looked for separately.
struct BadScene {
    const char* Case;
    // An owned string, because TruckScene returns a temporary that a plain pointer would outlive.
    std::string Scene;
    const char* Path;
    const char* Field;
    const char* Detail;
};

TEST_F(SceneFileTest, EachFaultFailsTheLoadNamingFilePathAndField) {
    // A fault inside a component is located by type and field, as in "Mover.Tint[1]", and one in
    // the component entry itself by its index, as in "components[0].type". List elements add one
    // index per level: "Waypoints[1][1]" is the second number of the second point. The object
    // without a name has no path of its own and is shown as "(child)" under its parent.
    const BadScene cases[] = {
        {"reference to a missing object", TruckScene(R"({"type": "Mover", "fields": {"Target": {"ref": "Level/Nowhere"}}})"),
         "Level/Truck", "Mover.Target", "no object at 'Level/Nowhere'"},
        {"reference to an object without the component", TruckScene(R"({"type": "Mover", "fields": {"Target": {"ref": "Level"}}})"),
         "Level/Truck", "Mover.Target", "'Level' has no Mover"},
        {"unknown component type", TruckScene(R"({"type": "Rocket"})"), "Level/Truck", "components[0].type",
         "unknown component type 'Rocket'"},
        {"unknown field", TruckScene(R"({"type": "Mover", "fields": {"Sped": 2}})"), "Level/Truck", "Mover.Sped",
         "unknown field"},
        {"field of a type without fields", TruckScene(R"({"type": "Marker", "fields": {"Size": 2}})"), "Level/Truck",
         "Marker.Size", "unknown field"},
        {"value under its minimum", TruckScene(R"({"type": "Mover", "fields": {"Seats": 0}})"), "Level/Truck",
         "Mover.Seats", "0 is below the minimum 1"},
        {"divisor at zero", TruckScene(R"({"type": "Mover", "fields": {"Speed": 0}})"), "Level/Truck", "Mover.Speed",
         "0 must be above 0"},
        {"number given as text", TruckScene(R"({"type": "Mover", "fields": {"Speed": "fast"}})"), "Level/Truck",
         "Mover.Speed", "expected a number, got a string"},
        {"fraction for a whole number", TruckScene(R"({"type": "Mover", "fields": {"Seats": 1.5}})"), "Level/Truck",
         "Mover.Seats", "expected a whole number"},
        {"unknown enum name", TruckScene(R"({"type": "Mover", "fields": {"Side": "Up"}})"), "Level/Truck", "Mover.Side",
         "'Up' is not a Lane (one of: Left, Right)"},
        {"id of the wrong kind", TruckScene(R"({"type": "Mover", "fields": {"Product": {"id": "Hero"}}})"),
         "Level/Truck", "Mover.Product", "id 'Hero' is a CharacterId, not a ProductId"},
        {"missing id", TruckScene(R"({"type": "Mover", "fields": {"Product": {"id": "Gold"}}})"), "Level/Truck",
         "Mover.Product", "no id asset 'Gold'"},
        {"data asset of the wrong type", TruckScene(R"({"type": "Mover", "fields": {"Settings": {"data": "Palette"}}})"),
         "Level/Truck", "Mover.Settings", "data asset 'Palette' is a Palette, not a Tuning"},
        {"missing template", TruckScene(R"({"type": "Mover", "fields": {"Spawn": {"template": "Barrel"}}})"),
         "Level/Truck", "Mover.Spawn", "no template 'Barrel'"},
        {"reference without its key", TruckScene(R"({"type": "Mover", "fields": {"Target": "Level"}})"), "Level/Truck",
         "Mover.Target", "expected a reference {\"ref\": \"Name\"}"},
        {"short colour", TruckScene(R"({"type": "Mover", "fields": {"Tint": "#12345"}})"), "Level/Truck", "Mover.Tint",
         "is not a colour"},
        {"colour channel above 1", TruckScene(R"({"type": "Mover", "fields": {"Tint": [1, 2, 0]}})"), "Level/Truck",
         "Mover.Tint[1]", "between 0 and 1"},
        {"vector of two numbers", TruckScene(R"({"type": "Mover", "fields": {"Offset": [1, 2]}})"), "Level/Truck",
         "Mover.Offset", "expected [x, y, z], got 2 numbers"},
        {"bad element deep in a list", TruckScene(R"({"type": "Mover", "fields": {"Waypoints": [[0, 0, 0], [1, "a", 0]]}})"),
         "Level/Truck", "Mover.Waypoints[1][1]", "expected a number, got a string"},
        {"unknown object key", R"({"objects": [{"name": "Level", "posiiton": [0, 0, 0]}]})", "Level", "posiiton",
         "unknown field"},
        {"object without a name", R"({"objects": [{"name": "Level", "children": [{"active": false}]}]})",
         "Level/(child)", "name", "is required"},
        {"ambiguous path", R"({"objects": [{"name": "Level", "children": [{"name": "Truck"}, {"name": "Truck"},
            {"name": "Boss", "components": [{"type": "Mover", "fields": {"Anchor": {"ref": "Level/Truck"}}}]}]}]})",
         "Level/Boss", "Mover.Anchor", "'Level/Truck' names 2 objects"},
    };
    for (const BadScene& c : cases) {
        SCOPED_TRACE(c.Case);
        // A new engine per row keeps scenes registered or loaded by one case out of the next.
        Fresh();
        const std::string error = LoadMain(c.Scene);
        // For the row with too few seats this gives "scenes/Main.json: Level/Truck: Mover.Seats:
        // ", and the detail is "0 is below the minimum 1".
        const std::string expected =
            std::string("scenes/Main.json: ") + c.Path + ": " + c.Field + ": ";
        // The location may stand anywhere in the message, so text put in front of it does not
        // break the test.
        EXPECT_NE(error.find(expected), std::string::npos) << "error: " << error << "\nwanted: " << expected;
        EXPECT_NE(error.find(c.Detail), std::string::npos) << "error: " << error << "\nwanted detail: " << c.Detail;
        EXPECT_EQ(engine->LoadedScenes().size(), 0u) << "a failed scene must not stay loaded";
    }
}

TEST_F(SceneFileTest, ReadsEveryFieldFormAndResolvesForwardReferences) {
    // The text carries a // line inside the JSON, so this test also requires that scene files may
    // contain such comments.
    const std::string error = LoadMain(R"({
      // Boss names Truck, which comes later in the file.
      "objects": [
        {"name": "Boss", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "Mover", "enabled": false, "fields": {
            "Speed": 2.5, "Seats": 3, "Side": "Right", "Tint": "#ff000080", "Offset": [0, 1, 0],
            "Waypoints": [[0, 0, 0], [4, 0, 4]], "Limit": null,
            "Target": {"ref": "Level/Truck"}, "Anchor": {"ref": "Level"},
            "Product": {"id": "Money"}, "Settings": {"data": "Tuning"}, "Spawn": {"template": "Crate"}}}]},
        {"name": "Level", "active": false, "children": [
          {"name": "Truck", "components": [{"type": "Mover", "fields": {"Tint": [0, 0.5, 1], "Limit": 4}}]}]}
      ]})");
    // The lines below dereference what the load produced, so a failed load has to end the test
    // here.
    ASSERT_EQ(error, "");
    Scene& scene = *engine->FindScene("Main");
    GameObject& boss = *scene.FindRoot("Boss");
    GameObject& level = *scene.FindRoot("Level");
    Mover& m = *boss.GetComponent<Mover>();
    Mover& truck = *level.FindChild("Truck")->GetComponent<Mover>();
    EXPECT_FALSE(m.Enabled());
    EXPECT_FALSE(level.ActiveSelf());
    EXPECT_FLOAT_EQ(m.Speed, 2.5f);
    EXPECT_EQ(m.Seats, 3);
    EXPECT_EQ(m.Side, Lane::Right);
    // Two hex digits per channel: ff is 255 and gives 1, 00 gives 0, and 80 is 128, which gives an
    // alpha of 128 / 255, about 0.502.
    EXPECT_EQ(m.Tint, (Color{1, 0, 0, 128 / 255.0f}));
    // A colour given as three numbers gets an alpha of 1.
    EXPECT_EQ(truck.Tint, (Color{0, 0.5f, 1, 1}));
    EXPECT_EQ(m.Waypoints, (std::vector<Vector3>{{0, 0, 0}, {4, 0, 4}}));
    // An explicit null leaves the optional empty, while Truck's 4 fills it.
    EXPECT_FALSE(m.Limit.has_value());
    EXPECT_EQ(truck.Limit, 4);
    // Truck comes later in the file and under an inactive parent, and the reference must still
    // find it. References can therefore be resolved only once the objects exist.
    EXPECT_EQ(m.Target.Get(), &truck);
    EXPECT_EQ(m.Anchor.Get(), &level);
    // The three asset references are asserted before they are dereferenced, since an unresolved
    // one would be empty.
    ASSERT_TRUE(m.Product);
    EXPECT_EQ(m.Product->Name(), "Money");
    ASSERT_TRUE(m.Settings);
    EXPECT_EQ(m.Settings->Multiplier, 2);
    ASSERT_TRUE(m.Spawn);
    EXPECT_EQ(m.Spawn.Name(), "Crate");
    EXPECT_EQ(boss.GetTransform().LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(boss.GetTransform().LocalScale(), Vector3(2, 2, 2));
    // The angle is read back from a rotation and may carry rounding, so it gets a tolerance,
    // unlike the position and scale.
    EXPECT_NEAR(boss.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3);
}

// An empty list is a fault of the list as a whole and is reported at "scenes". A missing or
// repeated scene is reported at its own entry, so in both rows the second name gives "scenes[1]".
// A key the format does not know is reported under its own name.
TEST_F(SceneFileTest, TheProjectFileMustListExistingScenesOnce) {
    struct Case {
        nlohmann::json Project;
        const char* Field;
    } cases[] = {
        {nlohmann::json{{"scenes", nlohmann::json::array()}}, "scenes"},
        {nlohmann::json{{"scenes", {"Main", "Missing"}}}, "scenes[1]"},
        {nlohmann::json{{"scenes", {"Main", "Main"}}}, "scenes[1]"},
        {nlohmann::json{{"scenes", {"Main"}}, {"levels", 1}}, "levels"},
    };
    // Main has to exist, or the rows that expect a fault at the second entry would already fail at
    // the first.
    content.Write("scenes/Main.json", R"({"objects": []})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Project.dump());
        content.WriteJson("project.json", c.Project);
        Fresh();
        // A local library is destroyed at the end of each pass, before Fresh replaces the engine
        // it refers to.
        ContentLibrary lib(content.Root(), *engine);
        try {
            lib.Load();
            // Not fatal, so the remaining rows are still checked when one project file is wrongly
            // accepted.
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            // The file is named relative to the content root, without the temporary folder.
            EXPECT_EQ(e.File(), "project.json");
            EXPECT_EQ(e.Field(), c.Field) << e.what();
        }
    }
}

} // namespace
