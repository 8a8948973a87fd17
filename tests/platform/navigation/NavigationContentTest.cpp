// The navigation components as scene files give them: every field
// lands where it is used, and a mesh that cannot be built is refused at load.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/navigation/NavMeshAgent.hpp"
#include "platform/navigation/NavMeshSource.hpp"
#include "platform/navigation/NavMeshSurface.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "tests/support/SceneFromJsonTest.hpp"

namespace {

using namespace Brackwell::Platform;

class NavigationContentTest : public Brackwell::Testing::SceneFromJsonTest {};

TEST_F(NavigationContentTest, EveryFieldReachesTheComponent) {
    // The document is the list of components alone; the base fixture's Load turns it into a scene,
    // and Thing gives the object that carries all three components.
    ASSERT_EQ(Load(R"(
        { "type": "NavMeshSurface", "fields": { "AgentRadius": 0.3, "AgentHeight": 1.8, "AgentMaxClimb": 0.2,
                                                "AgentMaxSlope": 30, "CellSize": 0.1, "CellHeight": 0.05 } },
        { "type": "NavMeshSource", "fields": { "Shape": "Mesh", "Vertices": [[0, 0, 0], [0, 0, 4], [4, 0, 0]],
                                               "Indices": [0, 1, 2], "Walkable": false } },
        { "type": "NavMeshAgent", "fields": { "Speed": 2.5, "AngularSpeed": 360, "Acceleration": 8, "Radius": 0.4,
                                              "Height": 1.5, "UpdateRotation": false } })"),
              "");
    const auto& s = Thing()->GetComponent<NavMeshSurface>()->Settings();
    EXPECT_FLOAT_EQ(s.AgentRadius, 0.3f);
    EXPECT_FLOAT_EQ(s.AgentHeight, 1.8f);
    EXPECT_FLOAT_EQ(s.AgentMaxClimb, 0.2f);
    EXPECT_FLOAT_EQ(s.AgentMaxSlope, 30.0f);
    EXPECT_FLOAT_EQ(s.CellSize, 0.1f);
    EXPECT_FLOAT_EQ(s.CellHeight, 0.05f);
    const auto* source = Thing()->GetComponent<NavMeshSource>();
    EXPECT_EQ(source->Shape(), NavMeshSourceShape::Mesh);
    EXPECT_FALSE(source->Walkable());
    // The triangles come back as a flat list of corners, three to a triangle, with the indices
    // already resolved. Indices [0, 1, 2] therefore give one triangle and a size of 3, not 1.
    std::vector<Vector3> triangles;
    source->AppendWorldTriangles(triangles);
    EXPECT_EQ(triangles.size(), 3u);
    const auto* agent = Thing()->GetComponent<NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent->Speed(), 2.5f);
    EXPECT_FLOAT_EQ(agent->AngularSpeed(), 360.0f);
    EXPECT_FLOAT_EQ(agent->Acceleration(), 8.0f);
    EXPECT_FLOAT_EQ(agent->Radius(), 0.4f);
    EXPECT_FLOAT_EQ(agent->Height(), 1.5f);
    EXPECT_FALSE(agent->UpdateRotation());
}

// The first two cases break the index list in different ways. With a single vertex only index 0
// exists, so [0, 0, 1] points past the end; [0, 0] stays in range but is no whole triangle, as its
// length does not divide by 3. The other two give a number outside the range of its field.
TEST_F(NavigationContentTest, BadValuesAreRefusedWithTheFieldNamed) {
    struct Case {
        const char* Components;
        const char* Field;
    };
    for (const Case& c : {Case{R"({ "type": "NavMeshSource", "fields": { "Vertices": [[0, 0, 0]], "Indices": [0, 0, 1] } })",
                               "NavMeshSource.Indices"},
                          Case{R"({ "type": "NavMeshSource", "fields": { "Vertices": [[0, 0, 0]], "Indices": [0, 0] } })",
                               "NavMeshSource.Indices"},
                          Case{R"({ "type": "NavMeshSurface", "fields": { "CellSize": 0 } })", "NavMeshSurface.CellSize"},
                          Case{R"({ "type": "NavMeshAgent", "fields": { "Speed": -1 } })", "NavMeshAgent.Speed"}}) {
        SCOPED_TRACE(c.Components);
        // Engine and library are made anew for each case, so a failed load leaves nothing behind
        // for the next. The library is built on the engine and has to be declared after it, so
        // that it is destroyed first.
        Engine engine;
        ContentLibrary library{"no-content-folder", engine};
        const nlohmann::json document =
            nlohmann::json::parse(std::string(R"({"objects": [{"name": "Thing", "components": [)") + c.Components + "]}]}");
        // The builder runs only when the scene is loaded, further down in the same pass, so
        // holding the library by reference is enough; the document is copied into it.
        engine.RegisterScene("Main", [&library, document](Scene& scene) {
            library.BuildScene(scene, document, "scenes/Main.json");
        });
        LogCapture quiet;
        SceneOperation op = engine.LoadStartupScene();
        // An error in the content comes out as a failed operation, not as an exception here.
        // ASSERT leaves the whole test, so the cases after a failing one are not run.
        ASSERT_TRUE(op.IsFailed());
        // The message may hold more than the field, so only the component and field name are
        // looked for in it.
        EXPECT_NE(op.Error().find(c.Field), std::string::npos) << op.Error();
    }
}

} // namespace
