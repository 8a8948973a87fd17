#include "app/PlaceholderHarbourScene.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/render/WorldLabel.hpp"

namespace Brackwell::App {

using namespace Brackwell::Platform;

void PlaceholderHarbourScene::Build(Scene& scene) {
    // Ground covers z -40..0 and water z 0..120, a little lower so the two
    // planes never fight over the same depth where they meet.
    auto& ground = scene.CreateObject("PlaceholderGround");
    ground.GetTransform().SetLocalPosition({0.0f, 0.0f, -20.0f});
    ground.GetTransform().SetLocalScale({80.0f, 1.0f, 40.0f});
    ground.AddComponent<ShapeRenderer>(RenderShape::Plane, GroundColour);

    auto& water = scene.CreateObject("PlaceholderWater");
    water.GetTransform().SetLocalPosition({0.0f, -0.1f, 60.0f});
    water.GetTransform().SetLocalScale({240.0f, 1.0f, 120.0f});
    water.AddComponent<ShapeRenderer>(RenderShape::Plane, WaterColour);

    auto& marker = scene.CreateObject("PlaceholderMarker");
    marker.GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    auto& box = marker.AddComponent<ShapeRenderer>(RenderShape::Box, MarkerColour);
    // Standing on the ground rather than half sunk into it.
    box.SetMeshOffset({0.0f, 0.5f, 0.0f});
    auto& label = marker.AddComponent<WorldLabel>("placeholder scene");
    label.SetWorldOffset({0.0f, 3.0f, 0.0f});
}

bool PlaceholderHarbourScene::AddIfEmpty(Engine& engine) {
    if (engine.FindFirstObjectOfType<ShapeRenderer>() != nullptr) return false;
    if (engine.StartupSceneName().empty()) {
        engine.RegisterScene(SceneName, &PlaceholderHarbourScene::Build);
        engine.LoadStartupScene();
    } else {
        // Kept, so it outlives the start-up scene that the start-up unloads.
        Build(engine.KeptBucket());
    }
    Log::Info("[App] Nothing to draw yet; showing the placeholder harbour");
    return true;
}

} // namespace Brackwell::App
