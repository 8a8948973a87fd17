// The interaction pulse: the scale root grows to its factor of the scale it
// had when the view woke, and shrinks back to exactly that scale.
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "world/interaction/ScaleInteractionView.hpp"

namespace Brackwell::Utils::Testing {
namespace {

using namespace Brackwell::Platform;

TEST(ScaleInteractionViewTest, InteractingGrowsFromTheCurrentScaleAndStoppingReturnsToTheWakingScale) {
    Engine engine;
    engine.RegisterScene("Main", [](Scene&) {});
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    GameObject& spot = engine.CreateObject("Spot");
    spot.SetActive(false);
    GameObject& root = engine.CreateObject("Pad", &spot);
    root.GetTransform().SetLocalScale({2, 1, 2});
    auto& view = spot.AddComponent<ScaleInteractionView>();
    SetField(view, "ScaleRoot", Handle<GameObject>(root));
    SetField(view, "ScaleValue", 1.5f);
    SetField(view, "Duration", 0.2f);
    spot.SetActive(true);
    auto scale = [&] { return root.GetTransform().LocalScale(); };

    view.SetInteracting(true);
    engine.RunFor(0.1, 0.02);
    const Vector3 halfway = scale();
    EXPECT_GT(halfway.x, 2.6f) << "on its way up";
    view.SetInteracting(true);  // restarts from where it is
    engine.Step(0.02);
    EXPECT_GT(scale().x, 2.6f) << "the second tween starts from the current scale, not the saved one";
    engine.RunFor(0.2, 0.02);
    EXPECT_NEAR(scale().x, 3.0f, 1e-4f);
    EXPECT_NEAR(scale().y, 1.5f, 1e-4f);
    EXPECT_NEAR(scale().z, 3.0f, 1e-4f) << "1.5 times the scale saved when the view woke";

    view.SetInteracting(false);
    engine.RunFor(0.3, 0.02);
    EXPECT_NEAR(scale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(scale().y, 1.0f, 1e-4f) << "back to the saved scale";

    view.SetInteracting(true);
    engine.Destroy(root);
    engine.RunFor(0.3, 0.02);
    view.SetInteracting(false);  // nothing to scale any more
}

} // namespace
} // namespace Brackwell::Utils::Testing
