/*
 * Checks that world positions, rotations, scales and matrices stay right while local values and
 * parents change. Two kinds of check work together: hand-worked poses compared with a tolerance,
 * and an exact comparison with values recomputed from the local ones up the parent chain. The
 * second kind catches stale caches, so the tests read world values before a change as well as
 * after it. Objects come from the engine fixture, which already has an empty scene loaded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "tests/platform/core/Probe.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

// Adds nothing to EngineTest; it gives these tests their own suite name.
class TransformTest : public EngineTest {};

// For hand-worked numbers, where rounding is expected. Cache checks go through ExpectFresh, which
// allows none.
void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// World values composed afresh from the local values up the parent chain, in
// the order a cache-free walk uses; cached reads must equal these exactly.
struct Fresh {
    glm::mat4 LocalToWorld;
    Vector3 Position;
    Quaternion Rotation;
    // Product of the local scales, component by component. It ignores the shear that a rotation
    // under an uneven scale puts into the matrix.
    Vector3 Scale;
};

// Recurses to the root and multiplies on the way back down, reading just local values and parent
// links from the transforms.
Fresh Compose(const Transform& t) {
    // The rightmost factor applies first: a point is scaled, then rotated, then moved.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                            glm::scale(glm::mat4(1.0f), t.LocalScale());
    const Transform* parent = t.Parent();
    if (!parent) return {local, t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    const Fresh up = Compose(*parent);
    // The position is the local position sent through the parent's matrix with w = 1, so that the
    // parent's translation counts.
    return {up.LocalToWorld * local, Vector3(up.LocalToWorld * glm::vec4(t.LocalPosition(), 1.0f)),
            up.Rotation * t.LocalRotation(), up.Scale * t.LocalScale()};
}

// Uses exact equality, which holds only while Compose and Transform do the same floating-point
// operations in the same order. Regrouping a product in either one can fail these checks without
// any cache being stale.
void ExpectFresh(const Transform& t, const std::string& what) {
    const Fresh expected = Compose(t);
    EXPECT_EQ(t.LocalToWorldMatrix(), expected.LocalToWorld) << what;
    // Inverts the whole composed matrix; multiplying the inverses of the single levels could round
    // differently.
    EXPECT_EQ(t.WorldToLocalMatrix(), glm::inverse(expected.LocalToWorld)) << what;
    EXPECT_EQ(t.Position(), expected.Position) << what;
    EXPECT_EQ(t.Rotation(), expected.Rotation) << what;
    EXPECT_EQ(t.LossyScale(), expected.Scale) << what;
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

    // The child's (0, 0, 1) is scaled to (0, 0, 2), yawed to (2, 0, 0) and moved by 10 to (12, 0,
    // 0).
    ExpectNear(c.Position(), {12, 0, 0}, "local forward of a yawed, scaled parent");
    ExpectNear(c.Forward(), Math::Right, "forward follows the parent's yaw");
    ExpectNear(c.Up(), Math::Up, "up");
    ExpectNear(c.Right(), -Math::Forward, "right");
    ExpectNear(c.LossyScale(), {2, 2, 2}, "scale");
    ExpectNear(p.InverseTransformPoint(p.TransformPoint({1, 2, 3})), {1, 2, 3}, "point round trip");
    // The length stays 3 although the parent scales by 2; the yaw alone applies.
    ExpectNear(p.TransformDirection({0, 0, 3}), {3, 0, 0}, "directions ignore scale");
    ExpectNear(p.InverseTransformDirection(Math::Right), Math::Forward, "inverse direction");

    c.SetPosition({10, 5, 0});
    // Relative to the parent the target is (0, 5, 0). The yaw leaves that axis alone, and dividing
    // by the scale of 2 gives 2.5.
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
    // When the local pose is kept, (1, 2, 3) is read in the parent's axes: 3 forward becomes 3 to
    // the right, and 1 right becomes 1 backward. Adding the parent's 5 gives (8, 2, -1).
    for (const Case c : {Case{true, {1, 2, 3}, Math::Forward}, Case{false, {5 + 3, 2, -1}, Math::Right}}) {
        auto& object = Spawn("Object");
        object.GetTransform().SetPosition({1, 2, 3});
        object.GetTransform().SetParent(&parent.GetTransform(), c.WorldPositionStays);
        ExpectNear(object.GetTransform().Position(), c.ExpectedPosition, c.WorldPositionStays ? "stays" : "local");
        ExpectNear(object.GetTransform().Forward(), c.ExpectedForward, c.WorldPositionStays ? "stays" : "local");
        EXPECT_EQ(object.Parent(), &parent);
    }
    // Each pass leaves its object under the parent, so both are counted.
    EXPECT_EQ(parent.ChildCount(), 2u);
}

TEST_F(TransformTest, LookAtKeepsRotationWhenTargetIsOnTheUpAxis) {
    auto& object = Spawn("Looker");
    auto& t = object.GetTransform();
    t.SetPosition({0, 0, 0});
    // First turns away from the starting rotation, so that keeping the rotation can be told apart
    // from resetting it.
    t.LookAt({5, 0, 0});
    ExpectNear(t.Forward(), Math::Right, "looks at the target");
    t.LookAt({0, 10, 0});
    ExpectNear(t.Forward(), Math::Right, "straight above: rotation kept");
    t.LookAt({0, 0, 0});
    ExpectNear(t.Forward(), Math::Right, "at its own position: rotation kept");
}

TEST_F(TransformTest, MovingAnAncestorUpdatesCachedDescendantsReadAfterTheMove) {
    auto& grandparent = Spawn("Grandparent");
    auto& parent = Spawn("Parent", &grandparent);
    auto& child = Spawn("Child", &parent);
    auto& sibling = Spawn("Sibling", &parent);
    auto& g = grandparent.GetTransform();
    auto& p = parent.GetTransform();
    auto& c = child.GetTransform();
    auto& s = sibling.GetTransform();
    p.SetLocalPosition({0, 1, 0});
    c.SetLocalPosition({0, 0, 2});
    s.SetLocalPosition({1, 0, 0});
    // This read matters as much as its check: it fills the caches that the grandparent's move must
    // then invalidate.
    ExpectNear(c.Position(), {0, 1, 2}, "before the move");

    g.SetLocalPosition({10, 0, 0});
    // A stale cache would still give (0, 1, 2).
    ExpectNear(c.Position(), {10, 1, 2}, "grandparent moved after the grandchild was read");

    // Each step leaves a different part of the tree cached or stale before
    // the next change, so a stop at an already stale transform is exercised.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"grandparent turned", [&] { g.SetLocalRotation(Math::Euler(0, 90, 0)); }},
        {"grandparent scaled", [&] { g.SetLocalScale({2, 3, 4}); }},
        {"parent then grandparent, unread between", [&] {
             // Leaves the parent and those below it out of date, so the grandparent's change that
             // follows meets transforms that are stale already.
             p.SetLocalEulerAngles({30, 0, 0});
             g.SetLocalPosition({-4, 2, 1});
         }},
        {"only the grandparent read, then it moves", [&] {
             (void)g.Position();
             g.SetPosition({3, 3, 3});
         }},
        {"child moved alone", [&] { c.SetLocalPosition({5, 0, 0}); }},
        {"parent set in world terms", [&] { p.SetRotation(Math::Euler(0, -45, 10)); }},
        {"parent looks away", [&] { p.LookAt({0, 0, -20}); }},
    };
    // The changes pile up, with no reset between steps, so reordering or removing one alters the
    // starting pose of those after it.
    for (const auto& [what, change] : steps) {
        change();
        // Reading all four also refreshes them, so every step after the first starts from a fully
        // read tree.
        for (const Transform* t : {&g, &p, &c, &s}) ExpectFresh(*t, what + ": " + t->GetGameObject().Name());
    }
}

TEST_F(TransformTest, CachedReadsWithoutAChangeRepeatTheSameValues) {
    auto& parent = Spawn("Parent");
    parent.GetTransform().SetPosition({1, 2, 3});
    parent.GetTransform().SetRotation(Math::Euler(10, 20, 30));
    parent.GetTransform().SetLocalScale({1, 2, 0.5f});
    auto& child = Spawn("Child", &parent);
    auto& c = child.GetTransform();
    c.SetLocalPosition({4, 5, 6});
    // These first reads compute the values; the second round below must return them bit for bit.
    const glm::mat4 matrix = c.LocalToWorldMatrix();
    const glm::mat4 inverse = c.WorldToLocalMatrix();
    const Vector3 position = c.Position();
    const Quaternion rotation = c.Rotation();
    const Vector3 scale = c.LossyScale();
    (void)child.GetTransform().Parent()->Position();
    EXPECT_EQ(c.LocalToWorldMatrix(), matrix);
    EXPECT_EQ(c.WorldToLocalMatrix(), inverse);
    EXPECT_EQ(c.Position(), position);
    EXPECT_EQ(c.Rotation(), rotation);
    EXPECT_EQ(c.LossyScale(), scale);
    ExpectFresh(c, "cached");

    // Writing the same local value again is a change like any other: still exact.
    c.SetLocalPosition({4, 5, 6});
    // Even if the write marks the cache stale, recomputing from equal inputs has to give an
    // identical result.
    EXPECT_EQ(c.Position(), position);
}

TEST_F(TransformTest, ReparentingRefreshesTheMovedSubtree) {
    auto& a = Spawn("A");
    a.GetTransform().SetPosition({5, 0, 0});
    a.GetTransform().SetRotation(Math::Euler(0, 90, 0));
    auto& b = Spawn("B");
    b.GetTransform().SetPosition({0, 10, 0});
    b.GetTransform().SetLocalScale({2, 2, 2});
    auto& object = Spawn("Object", &a);
    auto& leaf = Spawn("Leaf", &object);
    auto& o = object.GetTransform();
    auto& l = leaf.GetTransform();
    o.SetLocalPosition({0, 0, 1});
    l.SetLocalPosition({0, 1, 0});
    const Vector3 objectWorld = o.Position();
    const Vector3 leafWorld = l.Position();
    // A yaws the local (0, 0, 1) to (1, 0, 0) and adds its own (5, 0, 0).
    ExpectNear(objectWorld, {6, 0, 0}, "under A");

    // To keep (6, 0, 0) under B, the local position becomes ((6, 0, 0) - (0, 10, 0)) / 2 = (3, -5,
    // 0), and the local scale becomes one half.
    o.SetParent(&b.GetTransform(), true);
    ExpectNear(o.Position(), objectWorld, "world kept under B");
    // The leaf's own local values were not touched, so its world pose holds only if the object's
    // rotation and scale were solved as well as its position.
    ExpectNear(l.Position(), leafWorld, "child's world kept too");
    ExpectNear(o.LossyScale(), {1, 1, 1}, "world scale kept");

    const Vector3 local = o.LocalPosition();
    // The local (3, -5, 0) is now read in A's axes, so the object jumps to about (5, -5, -3), and
    // the leaf's cached pose has to follow.
    o.SetParent(&a.GetTransform(), false);
    EXPECT_EQ(o.LocalPosition(), local) << "local kept";
    ExpectFresh(o, "back under A, local kept");
    ExpectFresh(l, "leaf under A, local kept");

    o.SetParent(nullptr, false);
    EXPECT_EQ(o.Position(), local) << "a root's world is its local";
    ExpectFresh(l, "leaf of a root");

    // B moves while the object is not its child, so that move cannot mark the object or leaf
    // stale; the re-parent must do it.
    b.GetTransform().SetLocalPosition({0, -3, 0});
    o.SetParent(&b.GetTransform(), false);
    ExpectFresh(l, "under B moved before the re-parent");
}

TEST_F(TransformTest, SettingWorldValuesUnderARotatedScaledParent) {
    auto& parent = Spawn("Parent");
    auto& p = parent.GetTransform();
    p.SetPosition({3, -2, 7});
    p.SetRotation(Math::Euler(20, 70, -15));
    // Uneven scale together with a turn on three axes makes the order of the inverse steps matter,
    // unlike the simpler parents above.
    p.SetLocalScale({2, 3, 0.5f});
    auto& child = Spawn("Child", &parent);
    auto& grandchild = Spawn("Grandchild", &child);
    auto& c = child.GetTransform();
    auto& gc = grandchild.GetTransform();
    gc.SetLocalPosition({0, 0, 1});
    (void)gc.Position();

    for (const Vector3 target : {Vector3{1, 1, 1}, Vector3{-8, 0, 4}, Vector3{0, 12, -3}}) {
        // The grandchild was read before this, so each new target must also invalidate a cached
        // transform one level further down.
        c.SetPosition(target);
        ExpectNear(c.Position(), target, "child lands on the world point");
        ExpectNear(c.LocalPosition(), p.InverseTransformPoint(target), "solved through the parent's inverse");
        ExpectFresh(gc, "grandchild follows");
    }
    c.SetRotation(Math::Euler(0, 0, 0));
    // q and -q are the same rotation, so the absolute dot product with identity is what must be
    // near 1.
    EXPECT_NEAR(glm::abs(glm::dot(c.Rotation(), Quaternion{1, 0, 0, 0})), 1.0f, 1e-5f);
    ExpectNear(gc.Position(), c.TransformPoint({0, 0, 1}), "grandchild under the re-turned child");
    ExpectFresh(gc, "after the world rotation");
}
