// The payable badge's bounce: bounces and rests in a loop, stands still
// while its object is inactive, goes on when it is active again, and ends
// with its object.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/core/Engine.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/tween/Tweens.hpp"
#include "progression/upgrades/UpgradeNotificationView.hpp"

namespace {

using namespace Brackwell;
using Brackwell::Platform::Handle;

constexpr double Dt = 1.0 / 50;

TEST(UpgradeNotificationViewTest, BouncesInLoopsAndStandsStillWhileInactive) {
    Platform::Engine engine;
    engine.RegisterScene("Main", [](Platform::Scene&) {});
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    Platform::GameObject& badge = engine.CreateObject("Badge");
    auto& view = badge.AddComponent<Brinewisp::Upgrades::UpgradeNotificationView>();
    Platform::SetField(view, "ScaleRoot", Handle<Platform::GameObject>(badge));
    Platform::SetField(view, "BouncePower", 0.5f);
    Platform::SetField(view, "BounceDuration", 0.2f);
    Platform::SetField(view, "BounceCountPerLoop", 2);
    Platform::SetField(view, "LoopsInterval", 0.6f);
    const Platform::Vector3 rest = badge.GetTransform().LocalScale();

    auto offRest = [&] { return glm::length(badge.GetTransform().LocalScale() - rest); };
    engine.Step(Dt);
    engine.RunFrames(5, Dt);  // 0.1 s: inside the first bounce
    EXPECT_GT(offRest(), 0.05f) << "the badge bounces";
    engine.RunFrames(20, Dt);  // 0.5 s: in the rest after two bounces
    EXPECT_LT(offRest(), 1e-3f) << "each bounce ends at the rest scale";
    engine.RunFrames(25, Dt);  // 1.0 s: the second loop's first bounce
    EXPECT_GT(offRest(), 0.05f) << "the loop starts again after the interval";

    badge.SetActive(false);
    const Platform::Vector3 frozen = badge.GetTransform().LocalScale();
    engine.RunFrames(30, Dt);
    EXPECT_EQ(badge.GetTransform().LocalScale(), frozen) << "paused while inactive";
    badge.SetActive(true);
    engine.RunFrames(3, Dt);
    EXPECT_NE(badge.GetTransform().LocalScale(), frozen) << "resumed when active again";

    Platform::Destroy(badge);
    engine.RunFrames(3, Dt);
}

} // namespace
