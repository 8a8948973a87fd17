// The drawable components as scene files give them: every field lands where
// the renderer reads it, and a lens or size that cannot draw is refused at
// load with the field named.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/render/Billboard.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/GameCamera.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/render/WorldIcon.hpp"
#include "platform/render/WorldLabel.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "tests/support/SceneFromJsonTest.hpp"

namespace {

using namespace Brackwell::Platform;

// Adds nothing to its base. It gives the tests below a suite name of their own, and they use the
// Load and Thing members that SceneFromJsonTest supplies.
class RenderContentTest : public Brackwell::Testing::SceneFromJsonTest {};

TEST_F(RenderContentTest, EveryFieldReachesTheComponent) {
    // All six components sit in one load, so a single scene covers them. The values differ from
    // the defaults that the next test pins where it checks the same field, for example Plane
    // against Box and Far 300 against 1000, so a field that was dropped on the way would show.
    // ASSERT ends the test here if the load reports anything, since the rest reads the loaded
    // object.
    ASSERT_EQ(Load(R"(
        { "type": "ShapeRenderer", "fields": { "Shape": "Plane", "Color": [0.2, 0.4, 0.6, 0.5],
                                              "MeshOffset": [0, 0.5, 0], "MeshScale": [2, 1, 3] } },
        { "type": "WorldLabel", "fields": { "Text": "Pier", "Color": "#ff0000", "SizePixels": 24, "WorldOffset": [0, 3, 0] } },
        { "type": "Billboard", "fields": { "Color": [0, 1, 0, 1], "Size": [2, 0.5] } },
        { "type": "BlobShadow", "fields": { "Radius": 0.6, "Opacity": 0.5, "GroundHeight": 0.2, "FadeHeight": 2 } },
        { "type": "WorldIcon", "fields": { "Sprite": "Pass", "Color": "#00ff00", "BadgeColor": [0, 0, 1, 0.5],
                                           "SizePixels": 30, "WorldOffset": [0, 2, 0] } },
        { "type": "GameCamera", "fields": { "VerticalFov": 45, "Near": 0.5, "Far": 300 } })"),
              "");
    const auto* shape = Thing()->GetComponent<ShapeRenderer>();
    // This has to be ASSERT rather than EXPECT, because the lines after it dereference the
    // pointer. The same holds for each component below.
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Shape(), RenderShape::Plane);
    // Compared exactly, not within a tolerance: the number read from the JSON has to become the
    // very float that the literal 0.2f gives. The fourth number of the array is the alpha.
    EXPECT_EQ(shape->Colour(), glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(shape->MeshOffset(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(shape->MeshScale(), Vector3(2, 1, 3));

    const auto* label = Thing()->GetComponent<WorldLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "Pier");
    // The hex form "#ff0000" carries no alpha digits, and the expected colour is then opaque: ff
    // becomes 1, 00 becomes 0 and alpha is 1.
    EXPECT_EQ(label->Colour(), glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(label->SizePixels(), 24.0f);
    EXPECT_EQ(label->WorldOffset(), Vector3(0, 3, 0));

    const auto* billboard = Thing()->GetComponent<Billboard>();
    ASSERT_NE(billboard, nullptr);
    EXPECT_EQ(billboard->Colour(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(billboard->Size(), glm::vec2(2, 0.5f));

    const auto* shadow = Thing()->GetComponent<BlobShadow>();
    ASSERT_NE(shadow, nullptr);
    EXPECT_FLOAT_EQ(shadow->Radius(), 0.6f);
    EXPECT_FLOAT_EQ(shadow->Opacity(), 0.5f);
    EXPECT_FLOAT_EQ(shadow->GroundHeight(), 0.2f);
    EXPECT_FLOAT_EQ(shadow->FadeHeight(), 2.0f);

    const auto* icon = Thing()->GetComponent<WorldIcon>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Sprite(), "Pass");
    EXPECT_EQ(icon->Colour(), glm::vec4(0, 1, 0, 1));
    // Color above was given as hex and BadgeColor as an array, so one component proves both
    // notations, and the 0.5 proves that the array's alpha survives.
    EXPECT_EQ(icon->BadgeColour(), glm::vec4(0, 0, 1, 0.5f));
    EXPECT_FLOAT_EQ(icon->SizePixels(), 30.0f);
    EXPECT_EQ(icon->WorldOffset(), Vector3(0, 2, 0));

    const auto* camera = Thing()->GetComponent<GameCamera>();
    ASSERT_NE(camera, nullptr);
    // The field is called VerticalFov in the scene and is read back in degrees: 45 goes in and 45
    // comes out.
    EXPECT_FLOAT_EQ(camera->VerticalFovDegrees(), 45.0f);
    EXPECT_FLOAT_EQ(camera->Near(), 0.5f);
    EXPECT_FLOAT_EQ(camera->Far(), 300.0f);
}

TEST_F(RenderContentTest, FieldsLeftOutKeepTheDefaults) {
    // Neither component has a "fields" object at all, so this also shows that the object itself
    // may be missing, not just single entries in it.
    ASSERT_EQ(Load(R"({ "type": "ShapeRenderer" }, { "type": "GameCamera" })"), "");
    EXPECT_EQ(Thing()->GetComponent<ShapeRenderer>()->Shape(), RenderShape::Box);
    EXPECT_EQ(Thing()->GetComponent<ShapeRenderer>()->Colour(), glm::vec4(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(Thing()->GetComponent<GameCamera>()->Far(), 1000.0f);
}

// A plain TEST without the fixture, because each case needs an engine of its own and looks at the
// failed operation directly.
TEST(RenderContentFaults, WhatCannotDrawIsRefusedNamingTheField) {
    // Components is a JSON fragment that is pasted into a scene below, and Mentions is the text
    // the error must contain. The numbers sit on or just past a limit: Opacity fails at 1.5 and at
    // -0.1, Radius and Near fail at 0, and VerticalFov fails at 180. With Near and Far both 5 the
    // range is empty, and the error has to name Far.
    struct Case {
        const char* Components;
        const char* Mentions;
    } cases[] = {
        {R"({ "type": "ShapeRenderer", "fields": { "Shape": "Cone" } })", "Shape"},
        {R"({ "type": "ShapeRenderer", "fields": { "Color": "red" } })", "Color"},
        {R"({ "type": "WorldLabel", "fields": { "SizePixels": 0 } })", "SizePixels"},
        {R"({ "type": "WorldIcon", "fields": { "SizePixels": -4 } })", "SizePixels"},
        {R"({ "type": "BlobShadow", "fields": { "Radius": 0 } })", "Radius"},
        {R"({ "type": "BlobShadow", "fields": { "Opacity": 1.5 } })", "Opacity"},
        {R"({ "type": "BlobShadow", "fields": { "Opacity": -0.1 } })", "Opacity"},
        {R"({ "type": "BlobShadow", "fields": { "FadeHeight": 0 } })", "FadeHeight"},
        {R"({ "type": "GameCamera", "fields": { "Near": 0 } })", "Near"},
        {R"({ "type": "GameCamera", "fields": { "VerticalFov": 180 } })", "VerticalFov"},
        {R"({ "type": "GameCamera", "fields": { "Near": 5, "Far": 5 } })", "Far"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Components);
        // A new engine and library for each case, so a failed load can't affect the next one.
        Engine engine;
        ContentLibrary library("no-content-folder", engine);
        // Wraps the fragment in a minimal scene, one object with one component, so the faulty
        // field is the one thing that can be refused.
        const nlohmann::json document =
            nlohmann::json::parse(std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.Components + "]}]}");
        // The callback holds its own copy of the document but refers to the library, which
        // therefore has to live until the load is done.
        engine.RegisterScene("Main", [&library, document](Scene& scene) {
            library.BuildScene(scene, document, "scenes/Main.json");
        });
        // Has to exist before the load starts, as the failure is expected there.
        LogCapture quiet;
        SceneOperation op = engine.LoadStartupScene();
        // The error text is examined only once the operation is known to have failed. A case that
        // loads after all ends the whole test, and the trace names its fragment.
        ASSERT_TRUE(op.IsFailed());
        EXPECT_NE(op.Error().find(c.Mentions), std::string::npos) << op.Error();
    }
}

} // namespace
