/*
 * Builds scenes from JSON documents held in the tests and checks that component fields and
 * references arrive, or that a bad document is reported. Load registers a scene whose builder
 * passes the document to the content library, runs the startup load to its end and returns the
 * error text. Find then looks up the built objects by name. Each test calls Load first, because
 * Find reads the first loaded scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "platform/ui/Button.hpp"
#include "shell/ui/MoveHand.hpp"
#include "shell/ui/RewardedVideoButton.hpp"
#include "shell/ui/Rotator.hpp"
#include "shell/ui/ShowHideRoot.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Dockmere::Ui;

namespace {

// Builds one scene from a document; returns the load error, empty on success.
// The UI widgets register elsewhere, so the test registry adds Button.
ComponentRegistry WithButton() {
    // This is a copy, so adding Button leaves the shared built-in registry as it was for other
    // tests. The check on the next line avoids registering the name twice should the built-in set
    // already have it.
    ComponentRegistry registry = ComponentRegistry::Builtin();
    if (!registry.Find("Button")) registry.Register<Button>("Button");
    return registry;
}

class KitSceneFilesTest : public ::testing::Test {
protected:
    std::string Load(const nlohmann::json& document) {
        // The document is captured by value, so the builder owns what it reads whenever the engine
        // calls it. "Kit.json" is only a label for error messages; no such file is opened.
        engine.RegisterScene("Kit", [this, document](Scene& scene) { library.BuildScene(scene, document, "Kit.json"); });
        SceneOperation op = engine.LoadStartupScene();
        // Runs one frame more than the engine's load length, so that the operation has ended
        // before its result is read.
        engine.RunFrames(engine.LoadFrames() + 1, 1.0 / 30);
        return op.IsFailed() ? op.Error() : std::string();
    }

    // Searches root objects only, so a child such as "Panel" gives null; children are reached
    // through the component that refers to them.
    GameObject* Find(const std::string& name) const {
        for (GameObject* root : engine.LoadedScenes().front()->RootObjects()) {
            if (root->Name() == name) return root;
        }
        return nullptr;
    }

    // The library is built with the engine and the registry, so both have to be declared before
    // it.
    Engine engine;
    ComponentRegistry registry = WithButton();
    ContentLibrary library{std::filesystem::temp_directory_path(), engine, registry};
};

TEST_F(KitSceneFilesTest, EveryKitComponentIsReadFromASceneFileWithItsReferences) {
    const std::string error = Load(nlohmann::json::parse(R"({"objects": [
      {"name": "Popup", "components": [{"type": "ShowHideRoot",
        "fields": {"ShowHideRoot": {"ref": "Popup/Root"}, "ScaleRoot": {"ref": "Popup/Root/Panel"}}}],
       "children": [{"name": "Root", "children": [{"name": "Panel"}]}]},
      {"name": "Spinner", "components": [{"type": "Rotator", "fields": {"LocalAxis": [0, 1, 0], "Speed": 45}}]},
      {"name": "Offer", "components": [{"type": "Button"}, {"type": "ButtonTween"}, {"type": "RewardedVideoButton",
        "fields": {"LoadingRoot": {"ref": "Offer/Loading"}, "NotLoadingRoot": {"ref": "Offer/Ready"},
                   "Button": {"ref": "Offer"}}}],
       "children": [{"name": "Loading"}, {"name": "Ready"}]},
      {"name": "Hand", "components": [{"type": "MoveHand", "fields": {"OverlayButton": {"ref": "Offer"}}},
                                      {"type": "BillboardRoot"}, {"type": "PointerDownTrigger"}]}
    ]})"));
    // Stops the test here on a load error, since the lookups below dereference what Find returns.
    ASSERT_EQ(error, "");

    auto* popup = Find("Popup")->GetComponent<ShowHideRoot>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Root()->Name(), "Root");
    EXPECT_EQ(popup->ScaleRoot()->Name(), "Panel");
    auto* rotator = Find("Spinner")->GetComponent<Rotator>();
    EXPECT_EQ(rotator->LocalAxis(), (Vector3{0, 1, 0}));
    EXPECT_EQ(rotator->Speed(), 45);
    auto* offer = Find("Offer")->GetComponent<RewardedVideoButton>();
    EXPECT_EQ(offer->LoadingRoot()->Name(), "Loading");
    // The same "Offer" path yields a Button for this field, while paths such as "Offer/Loading"
    // yield objects: the type of the field decides what a reference resolves to.
    EXPECT_EQ(offer->GetButton(), Find("Offer")->GetComponent<Button>());
    EXPECT_EQ(Find("Hand")->GetComponent<MoveHand>()->OverlayButton(), offer->GetButton());
}

// ShowHideRoot has a valid reference, so the absent ScaleRoot is the only thing left to complain
// about.
TEST_F(KitSceneFilesTest, AMissingRootIsAnErrorNamingTheField) {
    const std::string error = Load(nlohmann::json::parse(R"({"objects": [
      {"name": "Popup", "components": [{"type": "ShowHideRoot", "fields": {"ShowHideRoot": {"ref": "Popup"}}}]}]})"));
    EXPECT_NE(error.find("ScaleRoot"), std::string::npos) << error;
    EXPECT_NE(error.find("Kit.json"), std::string::npos) << error;
}

} // namespace
