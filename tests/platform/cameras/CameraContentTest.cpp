// The camera components as scene files give them: the brain's blend time and
// a virtual camera's priority, targets, body and lens land where the brain
// reads them, and a lens or body that cannot work is refused naming the field.
#include <string>

#include <gtest/gtest.h>

#include "platform/cameras/CameraBrain.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "tests/support/SceneFromJsonTest.hpp"

namespace {

using namespace Brackwell::Platform;

class CameraContentTest : public Brackwell::Testing::SceneFromJsonTest {
protected:
    // Loads "Target" and "Thing" with the given components; the failure message, empty on success.
    std::string Load(const std::string& components) {
        // The argument is spliced between the brackets of Thing's component list, so it must be
        // bare JSON objects separated by commas, with no enclosing brackets. Target is declared
        // with a position because the placement check below adds the camera's offset to it.
        return LoadObjects(R"({"name": "Target", "position": [1, 0, 2]}, {"name": "Thing", "components": [)" +
                           components + "]}");
    }
    // The tests dereference the result unchecked, so call this only after an ASSERT that Load
    // returned an empty message.
    GameObject* Find(const char* name) const { return TheEngine.ActiveScene()->FindRoot(name); }
};

TEST_F(CameraContentTest, EveryFieldReachesTheComponentAndTheBodyPlacesTheCamera) {
    // An ASSERT, not an EXPECT: after a failed load the lookups below would dereference objects
    // that were never built.
    ASSERT_EQ(Load(R"(
        { "type": "CameraBrain", "fields": { "DefaultBlendTime": 0.5 } },
        { "type": "VirtualCamera", "fields": { "Priority": 12, "Follow": { "ref": "Target" }, "LookAt": { "ref": "Target" },
            "Body": "Transposer", "FollowOffset": [0, 3, -4], "FieldOfView": 45, "Near": 0.5, "Far": 300 } })"),
              "");
    auto* brain = Find("Thing")->GetComponent<CameraBrain>();
    auto* camera = Find("Thing")->GetComponent<VirtualCamera>();
    ASSERT_NE(brain, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(brain->DefaultBlend().Time, 0.5f);
    EXPECT_EQ(camera->Priority(), 12);
    // Addresses are compared, so the "ref" must have resolved to the transform of the loaded
    // Target itself and not to an equal one.
    EXPECT_EQ(camera->Follow(), &Find("Target")->GetTransform());
    EXPECT_EQ(camera->LookAt(), &Find("Target")->GetTransform());
    ASSERT_NE(camera->GetTransposer(), nullptr);
    EXPECT_EQ(camera->GetTransposer()->FollowOffset, Vector3(0, 3, -4));
    EXPECT_EQ(camera->Lens().FieldOfView, 45.0f);
    EXPECT_EQ(camera->Lens().NearClipPlane, 0.5f);
    EXPECT_EQ(camera->Lens().FarClipPlane, 300.0f);
    // Target stands at (1, 0, 2) and the offset is (0, 3, -4), which gives (1, 3, -2). Target has
    // no rotation in the JSON, so the offset adds up axis by axis.
    EXPECT_EQ(camera->UpdateState().Position, Vector3(1, 3, -2)) << "the follow target plus the offset";
}

TEST_F(CameraContentTest, AFramingBodyTakesItsDistanceAndNoBodyLeavesTheCameraWhereItIs) {
    ASSERT_EQ(Load(R"({ "type": "VirtualCamera", "fields": {
        "Body": "FramingTransposer", "FollowOffset": [0, 1, 0], "CameraDistance": 6 } })"), "");
    auto* framing = Find("Thing")->GetComponent<VirtualCamera>()->GetFramingTransposer();
    ASSERT_NE(framing, nullptr);
    // The same "FollowOffset" key feeds a different member here: with a Transposer body it lands
    // in FollowOffset, with a FramingTransposer body in TrackedObjectOffset.
    EXPECT_EQ(framing->TrackedObjectOffset, Vector3(0, 1, 0));
    EXPECT_EQ(framing->CameraDistance, 6.0f);
}

TEST_F(CameraContentTest, ALensOrBodyThatCannotWorkIsRefusedNamingTheField) {
    struct Case {
        const char* Components;
        const char* Field;
    };
    // Each row breaks one rule and leaves the other fields valid or absent, so the error can only
    // name that field. Some rows sit right on the limit: a field of view of 180 is already too
    // wide, and Near 5 with Far 5 is refused because Far has to be greater, with the blame on Far.
    // A CameraDistance of 0 is refused even though no Body is given.
    const Case cases[] = {
        {R"({ "type": "VirtualCamera", "fields": { "FieldOfView": 180 } })", "FieldOfView"},
        {R"({ "type": "VirtualCamera", "fields": { "Near": 0 } })", "Near"},
        {R"({ "type": "VirtualCamera", "fields": { "Near": 5, "Far": 5 } })", "Far"},
        {R"({ "type": "VirtualCamera", "fields": { "Body": "Dolly" } })", "Body"},
        {R"({ "type": "VirtualCamera", "fields": { "CameraDistance": 0 } })", "CameraDistance"},
        {R"({ "type": "CameraBrain", "fields": { "DefaultBlendTime": -1 } })", "DefaultBlendTime"},
    };
    for (const Case& c : cases) {
        // A new engine for each row keeps one failed load from affecting the next. The library
        // takes the engine, so it is declared after it and destroyed before it.
        Engine engine;
        ContentLibrary library{"no-content-folder", engine};
        const nlohmann::json document =
            nlohmann::json::parse(std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.Components + "]}]}");
        // The build callback runs during LoadStartupScene below, while the library it holds by
        // reference is still in scope; the document is copied into it.
        engine.RegisterScene("Main", [&library, document](Scene& scene) {
            library.BuildScene(scene, document, "scenes/Main.json");
        });
        LogCapture quiet;
        SceneOperation op = engine.LoadStartupScene();
        // The refusal arrives as a failed operation carrying the error text, not as an exception
        // out of the load call.
        ASSERT_TRUE(op.IsFailed()) << c.Components;
        EXPECT_NE(op.Error().find(c.Field), std::string::npos) << op.Error();
    }
}

} // namespace
