#include <gtest/gtest.h>

#include "tests/platform/core/Probe.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

class TransformTest : public EngineTest {};

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

} // namespace

TEST_F(TransformTest, WorldValuesComposeThroughTheParentChain) {
    auto& parent = Spawn("Parent");
    auto& p = parent.GetTransform();
    p.SetPosition({10, 0, 0});
    p.SetRotation(Math::Euler(0, 90, 0));
    p.SetLocalScale({2, 2, 2});
    auto& child = Spawn("Child", &parent);
    auto& c = child.GetTransform();
    c.SetLocalPosition({0, 0, 1});

    ExpectNear(c.Position(), {12, 0, 0}, "local forward of a yawed, scaled parent");
    ExpectNear(c.Forward(), Math::Right, "forward follows the parent's yaw");
    ExpectNear(c.Up(), Math::Up, "up");
    ExpectNear(c.Right(), -Math::Forward, "right");
    ExpectNear(c.LossyScale(), {2, 2, 2}, "scale");
    ExpectNear(p.InverseTransformPoint(p.TransformPoint({1, 2, 3})), {1, 2, 3}, "point round trip");
    ExpectNear(p.TransformDirection({0, 0, 3}), {3, 0, 0}, "directions ignore scale");
    ExpectNear(p.InverseTransformDirection(Math::Right), Math::Forward, "inverse direction");

    c.SetPosition({10, 5, 0});
    ExpectNear(c.LocalPosition(), {0, 2.5f, 0}, "setting a world position solves for the local one");
}

TEST_F(TransformTest, SetParentKeepsWorldPoseOrLocalPoseAsAsked) {
    auto& parent = Spawn("Parent");
    parent.GetTransform().SetPosition({5, 0, 0});
    parent.GetTransform().SetRotation(Math::Euler(0, 90, 0));
    struct Case {
        bool WorldPositionStays;
        Vector3 ExpectedPosition;
        Vector3 ExpectedForward;
    };
    for (const Case c : {Case{true, {1, 2, 3}, Math::Forward}, Case{false, {5 + 3, 2, -1}, Math::Right}}) {
        auto& object = Spawn("Object");
        object.GetTransform().SetPosition({1, 2, 3});
        object.GetTransform().SetParent(&parent.GetTransform(), c.WorldPositionStays);
        ExpectNear(object.GetTransform().Position(), c.ExpectedPosition, c.WorldPositionStays ? "stays" : "local");
        ExpectNear(object.GetTransform().Forward(), c.ExpectedForward, c.WorldPositionStays ? "stays" : "local");
        EXPECT_EQ(object.Parent(), &parent);
    }
    EXPECT_EQ(parent.ChildCount(), 2u);
}

TEST_F(TransformTest, LookAtKeepsRotationWhenTargetIsOnTheUpAxis) {
    auto& object = Spawn("Looker");
    auto& t = object.GetTransform();
    t.SetPosition({0, 0, 0});
    t.LookAt({5, 0, 0});
    ExpectNear(t.Forward(), Math::Right, "looks at the target");
    t.LookAt({0, 10, 0});
    ExpectNear(t.Forward(), Math::Right, "straight above: rotation kept");
    t.LookAt({0, 0, 0});
    ExpectNear(t.Forward(), Math::Right, "at its own position: rotation kept");
}
