// The physics components as scene files give them: every field lands, a size
// that cannot exist is refused with the field named, and a copy of a template
// keeps the fields but starts outside the world.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/CharacterController.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/SphereCollider.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "tests/support/SceneFromJsonTest.hpp"

namespace {

using namespace Brackwell::Platform;

// Builds an object from JSON component lists and reads the result back through the components'
// getters. Load returns an empty string on success, after which Thing() is the loaded object and
// TheEngine holds the physics world whose colliders are counted. The refusal test goes another
// way: it makes its own engine and library for each case, so a failed load leaves nothing behind
// for the next one.
class PhysicsContentTest : public Brackwell::Testing::SceneFromJsonTest {};

TEST_F(PhysicsContentTest, EveryFieldReachesTheComponent) {
    ASSERT_EQ(Load(R"(
        { "type": "BoxCollider", "fields": { "IsTrigger": true, "Center": [0, 1, 0], "Size": [2, 3, 4] } },
        { "type": "SphereCollider", "fields": { "Center": [1, 0, 0], "Radius": 2.5 } },
        { "type": "CapsuleCollider", "fields": { "IsTrigger": true, "Radius": 0.25, "Height": 1.5 } },
        { "type": "CharacterController", "fields": { "Center": [0, 0.9, 0], "Radius": 0.3, "Height": 1.8, "SkinWidth": 0.02 } },
        { "type": "Rigidbody", "fields": { "Mass": 3, "Drag": 0.5, "Velocity": [1, 0, 0], "IsKinematic": true, "UseGravity": false } })"),
              "");
    const auto* box = Thing()->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Center(), Vector3(0, 1, 0));
    EXPECT_EQ(box->Size(), Vector3(2, 3, 4));
    const auto* sphere = Thing()->GetComponent<SphereCollider>();
    // The sphere's JSON leaves IsTrigger out, so this checks the default as well.
    EXPECT_FALSE(sphere->IsTrigger());
    EXPECT_EQ(sphere->Center(), Vector3(1, 0, 0));
    EXPECT_FLOAT_EQ(sphere->Radius(), 2.5f);
    const auto* capsule = Thing()->GetComponent<CapsuleCollider>();
    EXPECT_TRUE(capsule->IsTrigger());
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.25f);
    EXPECT_FLOAT_EQ(capsule->Height(), 1.5f);
    const auto* controller = Thing()->GetComponent<CharacterController>();
    EXPECT_EQ(controller->Center(), Vector3(0, 0.9f, 0));
    EXPECT_FLOAT_EQ(controller->Radius(), 0.3f);
    EXPECT_FLOAT_EQ(controller->Height(), 1.8f);
    EXPECT_FLOAT_EQ(controller->SkinWidth(), 0.02f);
    const auto* body = Thing()->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(body->Mass(), 3);
    EXPECT_FLOAT_EQ(body->Drag(), 0.5f);
    EXPECT_EQ(body->Velocity(), Vector3(1, 0, 0));
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    // Box, sphere, capsule and the character controller, which counts as a collider too; the rigid
    // body does not.
    EXPECT_EQ(PhysicsWorld::Of(TheEngine).ColliderCount(), 4u) << "the loaded colliders are in the world";
}

TEST_F(PhysicsContentTest, ImpossibleValuesAreRefusedWithTheFieldNamed) {
    struct Case {
        const char* Component;
        const char* Field;
    };
    // The first three hold values out of range. The last is refused for the field itself, since a
    // controller does not take IsTrigger although the other colliders do.
    const Case cases[] = {
        {R"({ "type": "BoxCollider", "fields": { "Size": [1, -1, 1] } })", "BoxCollider.Size"},
        {R"({ "type": "SphereCollider", "fields": { "Radius": -0.5 } })", "SphereCollider.Radius"},
        {R"({ "type": "Rigidbody", "fields": { "Mass": 0 } })", "Rigidbody.Mass"},
        {R"({ "type": "CharacterController", "fields": { "IsTrigger": true } })", "CharacterController.IsTrigger"},
    };
    for (const Case& c : cases) {
        Engine engine;
        ContentLibrary library{"no-content-folder", engine};
        const nlohmann::json document = nlohmann::json::parse(
            std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.Component + "]}]}");
        // The document is copied into the callback but the library is only referenced, so the
        // library has to live until LoadStartupScene has run the callback.
        engine.RegisterScene("Main", [&library, document](Scene& scene) {
            library.BuildScene(scene, document, "scenes/Main.json");
        });
        LogCapture quiet;
        SceneOperation op = engine.LoadStartupScene();
        ASSERT_TRUE(op.IsFailed()) << c.Field;
        // The message must carry both the component's field and the path given to BuildScene, so
        // that whoever edits the scene can find the spot.
        EXPECT_NE(op.Error().find(c.Field), std::string::npos) << op.Error();
        EXPECT_NE(op.Error().find("scenes/Main.json"), std::string::npos) << op.Error();
    }
}

TEST_F(PhysicsContentTest, ACopyKeepsTheFieldsAndJoinsTheWorldAsANewCollider) {
    ASSERT_EQ(Load(R"({ "type": "SphereCollider", "fields": { "IsTrigger": true, "Radius": 2 } },
                      { "type": "Rigidbody", "fields": { "Mass": 4 } })"),
              "");
    GameObject& copy = Instantiate(*Thing());
    auto* sphere = copy.GetComponent<SphereCollider>();
    EXPECT_TRUE(sphere->IsTrigger());
    EXPECT_FLOAT_EQ(sphere->Radius(), 2);
    // A later creation order shows that the copy registered as a collider of its own. The order
    // also matters for reports, which are sorted by it.
    EXPECT_GT(sphere->CreationOrder(), Thing()->GetComponent<SphereCollider>()->CreationOrder());
    EXPECT_FLOAT_EQ(copy.GetComponent<Rigidbody>()->Mass(), 4);
    // One sphere from the loaded object and one from the copy.
    EXPECT_EQ(PhysicsWorld::Of(TheEngine).ColliderCount(), 2u);
}

} // namespace
