// Template instances in scene and template files: copies with their own
// overrides, references into and out of them, nested templates and cycles.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/scene_io/SceneIoTestTypes.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/ContentLibrary.hpp"

using namespace Brackwell::Platform;
using namespace SceneIoTest;

namespace {

// A component with a required field, which an override may leave out.
class Sign : public ComponentBase<Sign> {
public:
    // Text must be given where the component is first described. An override that sets Size alone
    // is still accepted and leaves Text as the template has it.
    template <class V>
    void Fields(V& v) { v.Required("Text", Text).Field("Size", Size, FieldRule::Above(0)); }
    std::string Text;
    float Size = 1;
};
// The registered name is what templates and override keys use. In "Lid/TemplateInstanceTest.Sign"
// the part after the last slash is the type and the part before it is the object's path inside the
// instance.
DOCKMERE_REGISTER(Component, Sign, "TemplateInstanceTest.Sign");

// Crate: a Mover aimed at its Lid, whose Mover is anchored back at the crate
// and which carries a Sign.
constexpr const char* CrateTemplate = R"({
  "position": [0, 0, 7],
  "components": [{"type": "Mover", "fields": {"Speed": 2, "Target": {"ref": "Crate/Lid"}}}],
  "children": [{"name": "Lid", "components": [
    {"type": "Mover", "fields": {"Anchor": {"ref": "Crate"}}},
    {"type": "TemplateInstanceTest.Sign", "fields": {"Text": "lid"}}]}]})";

// Places the Crate template in scenes and looks at the resulting objects by path. There is no
// engine until LoadMain has run, so At and MoverAt can be used only after a successful load.
class TemplateInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.WriteJson("project.json", nlohmann::json{{"scenes", {"Main"}}});
        content.Write("templates/Crate.json", CrateTemplate);
    }

    // Loads Main from text with a fresh engine; returns the failure message, empty on success.
    std::string LoadMain(const std::string& sceneText) {
        // The old library refers to the old engine and is released first. Starting over in this
        // way lets one test load several scenes in a row.
        library.reset();
        engine = std::make_unique<Engine>();
        content.Write("scenes/Main.json", sceneText);
        library = std::make_unique<ContentLibrary>(content.Root(), *engine);
        // Templates are read here, so a test must write its extra template files before it calls
        // LoadMain.
        library->Load();
        library->RegisterScenes();
        LogCapture quiet;
        SceneOperation op = engine->LoadStartupScene();
        return op.IsFailed() ? op.Error() : std::string();
    }

    // Walks a path from a root object down through its children. For "Level/Left/Lid" the slashes
    // are at 5 and 10, so the steps are "Level" from 0, "Left" from 6 and "Lid" from 11, where no
    // further slash is found and the object is returned.
    GameObject& At(const std::string& path) {
        Scene& scene = *engine->FindScene("Main");
        GameObject* object = nullptr;
        std::size_t start = 0;
        while (true) {
            const std::size_t slash = path.find('/', start);
            const std::string step = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            // With no object yet the step names a root of the scene; after that it names a child
            // of the object last found.
            object = object ? object->FindChild(step) : scene.FindRoot(step);
            // Throwing ends the test with the full path in the message, where a null would only
            // show up later.
            if (!object) throw std::runtime_error("no object at " + path);
            if (slash == std::string::npos) return *object;
            start = slash + 1;
        }
    }
    // The object named must carry a Mover, as the pointer is dereferenced at once.
    Mover& MoverAt(const std::string& path) { return *At(path).GetComponent<Mover>(); }

    TempContent content;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<ContentLibrary> library;
};

TEST_F(TemplateInstanceTest, OneTemplatePlacedTwiceGivesTwoIndependentCopiesWithTheirOwnOverrides) {
    // Level gets three copies of Crate. Left and Right have names and overrides of their own, and
    // the third gives neither, so it takes the name "Crate" from the template's root. References
    // written in overrides are full scene paths, such as "Level/Left/Lid", and are not relative to
    // the instance.
    const std::string error = LoadMain(R"({"objects": [
      {"name": "Watcher", "components": [{"type": "Mover", "fields": {"Target": {"ref": "Level/Right/Lid"}}}]},
      {"name": "Level", "children": [
        {"template": "Crate", "name": "Left", "position": [1, 0, 0],
         "overrides": {"Mover": {"Speed": 5}, "Lid/TemplateInstanceTest.Sign": {"Size": 3}}},
        {"template": "Crate", "name": "Right", "active": false,
         "overrides": {"Lid/Mover": {"Seats": 3, "Target": {"ref": "Level/Left/Lid"}},
                       "Mover": {"Anchor": {"ref": "Watcher"}}},
         "children": [{"name": "Extra", "components": [{"type": "Marker"}]}]},
        {"template": "Crate"}]}]})");
    ASSERT_EQ(error, "");
    Mover& left = MoverAt("Level/Left");
    Mover& right = MoverAt("Level/Right");
    Mover& leftLid = MoverAt("Level/Left/Lid");
    Mover& rightLid = MoverAt("Level/Right/Lid");
    // The template is held next to its copies to show that overrides were written to the copies
    // and not to it.
    const GameObject& original = *library->Templates().Find("Crate").Get();

    // Each copy's own references point inside that copy.
    EXPECT_EQ(left.Target.Get(), &leftLid);
    EXPECT_EQ(right.Target.Get(), &rightLid);
    EXPECT_EQ(leftLid.Anchor.Get(), &At("Level/Left"));
    EXPECT_EQ(rightLid.Anchor.Get(), &At("Level/Right"));

    // Only the given fields change, and only on the copy they are given for.
    EXPECT_FLOAT_EQ(left.Speed, 5);
    // Right has an override for its Mover too, but that one sets Anchor alone, so Speed keeps the
    // template's 2.
    EXPECT_FLOAT_EQ(right.Speed, 2);
    EXPECT_EQ(rightLid.Seats, 3);
    // The template does not set Seats, so 1 is the component's own default, and Right's override
    // of 3 must not reach this copy.
    EXPECT_EQ(leftLid.Seats, 1);
    EXPECT_FLOAT_EQ(At("Level/Left/Lid").GetComponent<Sign>()->Size, 3);
    EXPECT_EQ(At("Level/Left/Lid").GetComponent<Sign>()->Text, "lid") << "a required field left out keeps its value";
    EXPECT_FLOAT_EQ(At("Level/Right/Lid").GetComponent<Sign>()->Size, 1);
    EXPECT_FLOAT_EQ(original.GetComponent<Mover>()->Speed, 2) << "the template itself is untouched";
    EXPECT_EQ(original.FindChild("Lid")->GetComponent<Mover>()->Seats, 1);

    // Override references reach the scene and the other copy.
    EXPECT_EQ(rightLid.Target.Get(), &leftLid);
    // Watcher is outside the instance, so this reference must stay pointed at the scene object
    // while the template's inner ones are moved to the copy.
    EXPECT_EQ(right.Anchor.Get(), &At("Watcher"));
    // A scene reference into a copy resolves to that copy's object.
    EXPECT_EQ(MoverAt("Watcher").Target.Get(), &rightLid);

    // Name, transform and active flag: given or the template root's.
    EXPECT_EQ(At("Level/Left").GetTransform().LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(At("Level/Right").GetTransform().LocalPosition(), Vector3(0, 0, 7));
    EXPECT_TRUE(At("Level/Left").ActiveInHierarchy());
    EXPECT_FALSE(At("Level/Right").ActiveSelf());
    // The third copy is found under the template's name, and its Target has been moved to its own
    // Lid like the others.
    EXPECT_EQ(At("Level/Crate").GetComponent<Mover>()->Target.Get(), &MoverAt("Level/Crate/Lid"));
    // The Lid from the template plus the Extra child listed on the instance. Children given on an
    // instance are added to those of the template, and to that copy alone, so Left still has one.
    ASSERT_EQ(At("Level/Right").ChildCount(), 2u);
    EXPECT_NE(At("Level/Right/Extra").GetComponent<Marker>(), nullptr);
    EXPECT_EQ(At("Level/Left").ChildCount(), 1u);

    // Changing one copy leaves the other as it was.
    left.Speed = 9;
    // Left's Lid is also what the Mover on Right's Lid targets, so that reference is not used
    // again. The check below is on Right's own Target, which points at Right's Lid.
    engine->Destroy(At("Level/Left/Lid"));
    // The destruction has to be carried through by a step before the state of the other copy says
    // anything.
    engine->Step(1.0 / 30);
    EXPECT_FLOAT_EQ(right.Speed, 2);
    EXPECT_EQ(At("Level/Right").ChildCount(), 2u);
    EXPECT_TRUE(right.Target.IsAlive());
}

// One faulty instance entry with the location and explanation its error must contain. A fault in
// an override key is reported on the instance, as "Level/Crate" with "overrides.Box/Mover". Once
// the key has been matched to a component, a bad field is reported on the object that carries it,
// as "Level/Box/Lid" with "Mover.Sped".
struct BadInstance {
    const char* Case;
    const char* Instance;
    const char* Path;
    const char* Field;
    const char* Detail;
};

TEST_F(TemplateInstanceTest, EachFaultOfAnInstanceFailsTheLoadNamingFilePathAndField) {
    // Where an instance gives no name, the error path uses the template's, even for the template
    // "Barrel", which does not exist. The rows that set the name "Box" show that a given name
    // takes its place in the path.
    const BadInstance cases[] = {
        {"override on a missing object", R"({"template": "Crate", "overrides": {"Box/Mover": {}}})", "Level/Crate",
         "overrides.Box/Mover", "the instance has no object 'Box'"},
        {"override on a missing grandchild", R"({"template": "Crate", "overrides": {"Lid/Hinge/Mover": {}}})",
         "Level/Crate", "overrides.Lid/Hinge/Mover", "the instance has no object 'Lid/Hinge'"},
        {"override on a component the object lacks", R"({"template": "Crate", "overrides": {"Lid/Marker": {}}})",
         "Level/Crate", "overrides.Lid/Marker", "'Lid' has no Marker"},
        {"override of an unknown type", R"({"template": "Crate", "overrides": {"Rocket": {}}})", "Level/Crate",
         "overrides.Rocket", "unknown component type 'Rocket'"},
        {"override of an unknown field", R"({"template": "Crate", "name": "Box", "overrides": {"Lid/Mover": {"Sped": 1}}})",
         "Level/Box/Lid", "Mover.Sped", "unknown field"},
        {"override value under its minimum", R"({"template": "Crate", "overrides": {"Mover": {"Seats": 0}}})",
         "Level/Crate", "Mover.Seats", "0 is below the minimum 1"},
        {"override reference to nothing", R"({"template": "Crate", "overrides": {"Mover": {"Target": {"ref": "Level/Nowhere"}}}})",
         "Level/Crate", "Mover.Target", "no object at 'Level/Nowhere'"},
        {"override that is not fields", R"({"template": "Crate", "overrides": {"Mover": 3}})", "Level/Crate",
         "overrides.Mover", "expected the component's fields"},
        {"unknown template", R"({"template": "Barrel"})", "Level/Barrel", "template", "no template 'Barrel'"},
        {"components on an instance", R"({"template": "Crate", "components": []})", "Level/Crate", "components",
         "\"overrides\""},
        {"misspelt key", R"({"template": "Crate", "overides": {}})", "Level/Crate", "overides",
         "unknown field of a template instance"},
        {"bad transform", R"({"template": "Crate", "name": "Box", "position": [1, 2]})", "Level/Box", "position",
         "expected [x, y, z]"},
    };
    for (const BadInstance& c : cases) {
        SCOPED_TRACE(c.Case);
        // The entry becomes the single child of Level, which is why the expected paths start with
        // "Level/".
        const std::string error = LoadMain(std::string(R"({"objects": [{"name": "Level", "children": [)") + c.Instance + "]}]}");
        const std::string expected = std::string("scenes/Main.json: ") + c.Path + ": " + c.Field + ": ";
        EXPECT_NE(error.find(expected), std::string::npos) << "error: " << error << "\nwanted: " << expected;
        // Checked apart from the location, so the wording around the detail is free to change.
        EXPECT_NE(error.find(c.Detail), std::string::npos) << "error: " << error << "\nwanted detail: " << c.Detail;
    }
    // A reference to an object a copy does not have.
    const std::string error = LoadMain(R"({"objects": [{"name": "Level", "children": [{"template": "Crate"},
        {"name": "W", "components": [{"type": "Mover", "fields": {"Target": {"ref": "Level/Crate/Hinge"}}}]}]}]})");
    // The error is placed on the object that holds the reference, not on the instance that lacks
    // the target.
    EXPECT_NE(error.find("scenes/Main.json: Level/W: Mover.Target: no object at 'Level/Crate/Hinge'"), std::string::npos)
        << error;
}

TEST_F(TemplateInstanceTest, TemplatesPlaceTemplatesWhateverTheFileOrder) {
    // Alpha is read first and places Zulu, which the library reads on the way.
    content.Write("templates/Alpha.json", R"({
      "components": [{"type": "Mover", "fields": {"Target": {"ref": "Alpha/Inner/Lid"}, "Anchor": {"ref": "Alpha/Inner"}}}],
      "children": [{"template": "Zulu", "name": "Inner", "overrides": {"Mover": {"Seats": 4}}}]})");
    // Zulu lies in a subfolder and is still found by its bare name. Its child is a Crate renamed
    // to Lid, which brings a Lid of its own, so a full copy of Alpha contains "Inner/Lid/Lid".
    content.Write("templates/nested/Zulu.json", R"({
      "components": [{"type": "Mover", "fields": {"Target": {"ref": "Zulu/Lid"}}}],
      "children": [{"template": "Crate", "name": "Lid", "overrides": {"Mover": {"Anchor": {"ref": "Zulu"}}}}]})");
    // The first instance is renamed and the second is not, so the references are tested with and
    // without a change of the root's name.
    const std::string error = LoadMain(R"({"objects": [{"template": "Alpha", "name": "One"}, {"template": "Alpha"}]})");
    ASSERT_EQ(error, "");

    // The names are turned into strings here so that paths can be built from them with +.
    for (const std::string root : {"One", "Alpha"}) {
        SCOPED_TRACE(root);
        // Alpha's file says "Alpha/Inner/Lid"; in the copy named One this has to become the object
        // at "One/Inner/Lid".
        EXPECT_EQ(MoverAt(root).Target.Get(), &MoverAt(root + "/Inner/Lid"));
        EXPECT_EQ(MoverAt(root).Anchor.Get(), &At(root + "/Inner"));
        // A key without a path, as in Alpha's override "Mover", applies to the root of the placed
        // template, here Inner.
        EXPECT_EQ(MoverAt(root + "/Inner").Seats, 4);
        EXPECT_EQ(MoverAt(root + "/Inner").Target.Get(), &MoverAt(root + "/Inner/Lid"));
        // Zulu's override anchors its Lid to "Zulu", and that root has since been placed in Alpha
        // under the name Inner, so the reference must follow the object through both levels.
        EXPECT_EQ(MoverAt(root + "/Inner/Lid").Anchor.Get(), &At(root + "/Inner"));
        // This Target comes from Crate's own file, where it says "Crate/Lid", and is two templates
        // away from the scene.
        EXPECT_EQ(MoverAt(root + "/Inner/Lid").Target.Get(), &MoverAt(root + "/Inner/Lid/Lid"));
    }
    EXPECT_NE(&MoverAt("One/Inner/Lid"), &MoverAt("Alpha/Inner/Lid"));
    // Alpha's override of 4 belongs to its own copy of Zulu; the Zulu template keeps the default
    // of 1.
    EXPECT_EQ(library->Templates().Find("Zulu").Get()->GetComponent<Mover>()->Seats, 1);

    // Instantiating the nested template at run time copies the whole of it, remapped.
    GameObject& copy = library->Templates().Find("Alpha").Instantiate();
    // The run-time copy is searched from its own root, and the references are compared with the
    // objects found there, so one still pointing into the template would fail.
    GameObject& inner = *copy.FindChild("Inner");
    EXPECT_EQ(copy.GetComponent<Mover>()->Target.Get(), inner.FindChild("Lid")->GetComponent<Mover>());
    EXPECT_EQ(inner.FindChild("Lid")->GetComponent<Mover>()->Anchor.Get(), &inner);
}

TEST_F(TemplateInstanceTest, ATemplateThatIncludesItselfFailsNamingTheChain) {
    // File holds the whole start of the message, which is file, object path and field, and Detail
    // is a part of what follows.
    struct Case {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Files;
        const char* File;
        const char* Detail;
    } cases[] = {
        {"two templates placing each other",
         {{"templates/A.json", R"({"children": [{"template": "B"}]})"},
          {"templates/B.json", R"({"children": [{"name": "Holder", "children": [{"template": "A", "name": "Back"}]}]})"}},
         "templates/B.json: B/Holder/Back: template: ", "template 'A' includes itself: A -> B -> A"},
        {"a template placing itself", {{"templates/C.json", R"({"children": [{"template": "C"}]})"}},
         "templates/C.json: C/C: template: ", "template 'C' includes itself: C -> C"},
        {"a template file that is itself an instance", {{"templates/D.json", R"({"template": "Crate"})"}},
         "templates/D.json: (root): template: ", "plain object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row gets a folder of its own, because a faulty template left behind by one row
        // would make the next Load fail for the wrong reason.
        TempContent folder;
        folder.WriteJson("project.json", nlohmann::json{{"scenes", {"Main"}}});
        // Main is listed in the project file and must exist, but it can be empty because the fault
        // lies in the templates.
        folder.Write("scenes/Main.json", R"({"objects": []})");
        folder.Write("templates/Crate.json", CrateTemplate);
        for (auto& [path, text] : c.Files) folder.Write(path, text);
        Engine fresh;
        ContentLibrary lib(folder.Root(), fresh);
        try {
            // Templates are read and expanded during Load, so the circle is found here without a
            // scene being started.
            lib.Load();
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            // Requires the message to begin with the location, which is stricter than the searches
            // in the tests above.
            EXPECT_EQ(message.rfind(c.File, 0), 0u) << message;
            EXPECT_NE(message.find(c.Detail), std::string::npos) << message;
        }
    }
}

} // namespace
