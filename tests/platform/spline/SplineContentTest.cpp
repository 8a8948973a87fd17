// A spline as scene files give it, and an unknown mode refused with the field named.
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/scene_io/ContentLibrary.hpp"
#include "platform/spline/Spline.hpp"

namespace {

using namespace Brackwell::Platform;

std::string Load(Engine& engine, ContentLibrary& library, const std::string& fields) {
    const nlohmann::json document = nlohmann::json::parse(
        R"({"objects": [{"name": "Thing", "components": [{ "type": "Spline", "fields": )" + fields + "}]}]}");
    engine.RegisterScene("Main", [&library, document](Scene& scene) {
        library.BuildScene(scene, document, "scenes/Main.json");
    });
    LogCapture quiet;
    SceneOperation op = engine.LoadStartupScene();
    return op.IsFailed() ? op.Error() : std::string();
}

TEST(SplineContentTest, FieldsReachTheSplineAndAnUnknownModeIsRefused) {
    {
        Engine engine;
        ContentLibrary library{"no-content-folder", engine};
        ASSERT_EQ(Load(engine, library, R"({ "Points": [[0, 0, 0], [0, 0, 8]], "Mode": "CatmullRom" })"), "");
        const auto* spline = engine.ActiveScene()->FindRoot("Thing")->GetComponent<Spline>();
        EXPECT_EQ(spline->Mode(), SplineMode::CatmullRom);
        EXPECT_NEAR(spline->Length(), 8.0f, 1e-4f);
    }
    Engine engine;
    ContentLibrary library{"no-content-folder", engine};
    const std::string error = Load(engine, library, R"({ "Mode": "Bezier" })");
    EXPECT_NE(error.find("Spline.Mode"), std::string::npos) << error;
}

} // namespace
