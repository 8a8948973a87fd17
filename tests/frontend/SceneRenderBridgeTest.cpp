// The bridge from scene objects to the renderer's plain frame data: which
// components make it in, where they end up, and which camera is used.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <imgui.h>

#include "frontend/SceneRenderBridge.hpp"
#include "frontend/UiPainter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/Billboard.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/GameCamera.hpp"
#include "platform/render/SceneRenderCamera.hpp"
#include "platform/render/ShapeRenderer.hpp"
#include "platform/render/WorldIcon.hpp"
#include "platform/render/WorldLabel.hpp"

namespace Brackwell::Frontend {
namespace {

using Platform::RenderShape;
using Platform::ShapeRenderer;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-4f) << what << " axis " << i;
}

// The fourth component is 1, so the matrix's translation counts and the point is moved as well as
// turned and scaled.
glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.0f)); }

// A live engine with an empty scene for the tests to fill, and a bridge that reads it. Tests
// change objects and then ask the bridge for a new frame; the checks read that frame's data, not
// pixels.
class SceneRenderBridgeTest : public testing::Test {
protected:
    SceneRenderBridgeTest() {
        engine.RegisterScene("Harbour", [](Platform::Scene&) {});
        engine.LoadStartupScene();
    }

    Platform::GameObject& Spawn(const std::string& name, Platform::GameObject* parent = nullptr) {
        return engine.CreateObject(name, parent);
    }

    // The engine is declared first because the bridge is built from it. Members are initialised in
    // this order and destroyed in reverse, so the engine outlives the bridge.
    Platform::Engine engine;
    SceneRenderBridge bridge{engine};
};

TEST_F(SceneRenderBridgeTest, OnlyTheActiveShapeIsDrawnAtItsWorldMatrix) {
    // Parent moved and turned a quarter right; the child is moved along the
    // parent's forward and doubled; the mesh sits half a unit up and is
    // stretched threefold in height.
    auto& parent = Spawn("Pier");
    parent.GetTransform().SetLocalPosition({1, 2, 3});
    parent.GetTransform().SetLocalEulerAngles({0, 90, 0});
    auto& crate = Spawn("Crate", &parent);
    // The parent's quarter turn sends (0, 0, 2) to (2, 0, 0), which puts the crate at (3, 2, 3) in
    // the world.
    crate.GetTransform().SetLocalPosition({0, 0, 2});
    crate.GetTransform().SetLocalScale(glm::vec3(2.0f));
    auto& shape = crate.AddComponent<ShapeRenderer>(RenderShape::Cylinder, glm::vec4(0.1f, 0.2f, 0.3f, 0.5f));
    // The offset is scaled by the object but not by the mesh scale: 0.5 times 2 lifts the centre
    // by 1, from height 2 to 3. Applying the mesh scale too would lift it by 3.
    shape.SetMeshOffset({0, 0.5f, 0});
    shape.SetMeshScale({1, 3, 1});

    auto& hidden = Spawn("Hidden");
    hidden.AddComponent<ShapeRenderer>(RenderShape::Sphere);
    hidden.SetActive(false);

    RenderFrame frame = bridge.BuildFrame();
    ASSERT_EQ(frame.Items.size(), 1u);
    const DrawItem& item = frame.Items[0];
    EXPECT_EQ(item.Shape, ShapeKind::Cylinder);
    EXPECT_EQ(item.Colour, glm::vec4(0.1f, 0.2f, 0.3f, 0.5f));
    // Worked by hand: a quarter turn right maps local (x, y, z) to (z, y, -x).
    ExpectNear(Apply(item.World, {0, 0, 0}), {3, 3, 3}, "mesh centre");
    // One unit up is stretched by 3 and then doubled, so the top is 6 above the centre: 3 + 6 = 9.
    ExpectNear(Apply(item.World, {0, 1, 0}), {3, 9, 3}, "mesh top");
    // One unit right becomes 2, as the mesh is not stretched on x, and the turn points it down z:
    // 3 - 2 = 1.
    ExpectNear(Apply(item.World, {1, 0, 0}), {3, 3, 1}, "mesh right");
}

TEST_F(SceneRenderBridgeTest, HiddenInEveryWayIsLeftOut) {
    struct Case {
        const char* Name;
        void (*Hide)(Platform::GameObject& object, Platform::Component& component);
    } cases[] = {
        {"inactive object", [](Platform::GameObject& o, Platform::Component&) { o.SetActive(false); }},
        {"inactive parent", [](Platform::GameObject& o, Platform::Component&) { o.Parent()->SetActive(false); }},
        {"disabled component", [](Platform::GameObject&, Platform::Component& c) { c.SetEnabled(false); }},
    };
    for (const auto& c : cases) {
        auto& parent = Spawn("Parent");
        auto& child = Spawn("Child", &parent);
        // One drawable for each of the five lists checked below, all on the same child, so one way
        // of hiding is tried on every list.
        std::vector<Platform::Component*> components{
            &child.AddComponent<ShapeRenderer>(RenderShape::Box),
            &child.AddComponent<Platform::WorldLabel>("Fish"),
            &child.AddComponent<Platform::Billboard>(glm::vec4(1.0f)),
            &child.AddComponent<Platform::BlobShadow>(0.4f),
            &child.AddComponent<Platform::WorldIcon>("Pass"),
        };
        // The count before hiding shows that the five were in the frame to begin with; without it
        // the empty lists below would prove nothing.
        RenderFrame before = bridge.BuildFrame();
        EXPECT_EQ(before.Items.size() + before.Labels.size() + before.Billboards.size() + before.Shadows.size() +
                      before.Icons.size(),
                  5u)
            << c.Name;
        for (auto* component : components) c.Hide(child, *component);
        RenderFrame after = bridge.BuildFrame();
        EXPECT_TRUE(after.Items.empty() && after.Labels.empty() && after.Billboards.empty() && after.Shadows.empty() &&
                    after.Icons.empty())
            << c.Name;
        engine.Destroy(parent);
        engine.Step(0);
    }
}

TEST_F(SceneRenderBridgeTest, ShownAgainDestroyedAndClonedDrawablesAreListedOnceEach) {
    auto& crate = Spawn("Crate");
    crate.AddComponent<ShapeRenderer>(RenderShape::Box);
    auto& other = Spawn("Other");
    other.AddComponent<ShapeRenderer>(RenderShape::Sphere);
    crate.SetActive(false);
    crate.SetActive(true);
    // The second call changes nothing, and must not enter the shape a second time.
    crate.SetActive(true);
    EXPECT_EQ(bridge.BuildFrame().Items.size(), 2u) << "shown again, listed once";

    Platform::GameObject& copy = engine.Instantiate(crate);
    EXPECT_EQ(bridge.BuildFrame().Items.size(), 3u) << "the copy is listed on its own";
    engine.Destroy(crate);
    // Removal is checked after a zero-length step, not straight after Destroy.
    engine.Step(0);
    RenderFrame frame = bridge.BuildFrame();
    ASSERT_EQ(frame.Items.size(), 2u) << "a destroyed object leaves the list";
    // With the crate destroyed and the copy switched off, the sphere on the other object is what
    // remains, which the shape check confirms.
    copy.SetActive(false);
    frame = bridge.BuildFrame();
    ASSERT_EQ(frame.Items.size(), 1u);
    EXPECT_EQ(frame.Items[0].Shape, ShapeKind::Sphere);
}

TEST_F(SceneRenderBridgeTest, LabelsBillboardsAndKeptObjectsAreCollected) {
    auto& boat = Spawn("Boat");
    boat.GetTransform().SetLocalPosition({4, 0, 5});
    boat.GetTransform().SetLocalEulerAngles({0, 90, 0});
    auto& label = boat.AddComponent<Platform::WorldLabel>("Boat 1");
    // If the offset turned with the boat, (0, 2, 1) would become (1, 2, 0) and the label would
    // stand at (5, 2, 5). The expected (4, 2, 6) is the plain sum of the boat's position and the
    // offset.
    label.SetWorldOffset({0, 2, 1});
    label.SetColour({1, 1, 0, 1});
    label.SetSizePixels(24);
    boat.AddComponent<Platform::WorldLabel>(""); // nothing to show
    boat.AddComponent<Platform::Billboard>(glm::vec4(0, 1, 0, 1), glm::vec2(2, 3));
    auto& kept = engine.CreateKeptObject("Lighthouse");
    kept.AddComponent<ShapeRenderer>(RenderShape::Capsule);

    RenderFrame frame = bridge.BuildFrame();
    ASSERT_EQ(frame.Labels.size(), 1u) << "an empty label has nothing to draw";
    // The offset is in world axes: the boat's turn does not swing it round.
    ExpectNear(frame.Labels[0].Position, {4, 2, 6}, "label");
    EXPECT_EQ(frame.Labels[0].Text, "Boat 1");
    EXPECT_EQ(frame.Labels[0].Colour, glm::vec4(1, 1, 0, 1));
    EXPECT_EQ(frame.Labels[0].SizePixels, 24.0f);
    ASSERT_EQ(frame.Billboards.size(), 1u);
    ExpectNear(frame.Billboards[0].Position, {4, 0, 5}, "billboard");
    EXPECT_EQ(frame.Billboards[0].Size, glm::vec2(2, 3));
    ASSERT_EQ(frame.Items.size(), 1u) << "objects kept across scene loads are drawn too";
    EXPECT_EQ(frame.Items[0].Shape, ShapeKind::Capsule);
}

TEST_F(SceneRenderBridgeTest, BlobShadowsLieOnTheGroundAndFadeAsTheirObjectRises) {
    // The expected opacity falls in a straight line from full at the ground to zero at the fade
    // height. One metre up with a fade height of 4 gives 0.4 * (1 - 1/4) = 0.3. Below the ground
    // it is zero as well, not more than full.
    struct Case {
        const char* Name;
        float Height;
        float Expected;
    } cases[] = {
        {"standing on the ground", 0.0f, 0.4f},
        {"carried a metre up", 1.0f, 0.4f * 0.75f},
        {"held above the fade height", 5.0f, 0.0f},
        {"sunk below the ground", -1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        auto& item = Spawn("Item");
        // Height is counted from the ground, which lies at 0.5 here, so code that took the ground
        // as zero would give the wrong opacity.
        item.GetTransform().SetLocalPosition({2, 0.5f + c.Height, -3});
        auto& shadow = item.AddComponent<Platform::BlobShadow>(0.3f, 0.4f);
        shadow.SetGroundHeight(0.5f);
        shadow.SetFadeHeight(4.0f);
        RenderFrame frame = bridge.BuildFrame();
        if (c.Expected == 0.0f) {
            EXPECT_TRUE(frame.Shadows.empty()) << c.Name << ": a blob that has faded out is left out";
        } else {
            ASSERT_EQ(frame.Shadows.size(), 1u) << c.Name;
            ExpectNear(frame.Shadows[0].Position, {2, 0.5f, -3}, c.Name);
            EXPECT_FLOAT_EQ(frame.Shadows[0].Radius, 0.3f) << c.Name;
            EXPECT_NEAR(frame.Shadows[0].Opacity, c.Expected, 1e-5f) << c.Name;
        }
        engine.Destroy(item);
        engine.Step(0);
    }
}

TEST_F(SceneRenderBridgeTest, WorldIconsFloatAtTheirOffsetAndNeedASprite) {
    auto& pile = Spawn("Pile");
    pile.GetTransform().SetLocalPosition({1, 0, 2});
    auto& icon = pile.AddComponent<Platform::WorldIcon>("Suitcase");
    icon.SetWorldOffset({0, 1.5f, 0});
    icon.SetColour({0.2f, 0.4f, 0.9f, 1});
    icon.SetSizePixels(48);
    Spawn("Blank").AddComponent<Platform::WorldIcon>("");
    RenderFrame frame = bridge.BuildFrame();
    ASSERT_EQ(frame.Icons.size(), 1u) << "an icon without a sprite draws nothing";
    ExpectNear(frame.Icons[0].Position, {1, 1.5f, 2}, "icon position");
    EXPECT_EQ(frame.Icons[0].Sprite, "Suitcase");
    EXPECT_EQ(frame.Icons[0].Colour, glm::vec4(0.2f, 0.4f, 0.9f, 1));
    EXPECT_FLOAT_EQ(frame.Icons[0].SizePixels, 48.0f);
}

TEST_F(SceneRenderBridgeTest, FillReplacesTheLastFrameButKeepsTheCallersLight) {
    Spawn("Crate").AddComponent<ShapeRenderer>();
    RenderFrame frame;
    frame.Light.Colour = {0.5f, 0.5f, 0.5f};
    // The leftover counts, 7 and 2, differ from what the scene yields, 1 and 0, so appending to a
    // list or leaving it alone would show up.
    frame.Items.resize(7);
    frame.Labels.resize(2);
    bridge.Fill(frame);
    EXPECT_EQ(frame.Items.size(), 1u);
    EXPECT_TRUE(frame.Labels.empty());
    EXPECT_EQ(frame.Light.Colour, glm::vec3(0.5f));
}

class FixedCamera : public Platform::IRenderCamera {
public:
    Platform::RenderView CurrentView() const override {
        Platform::RenderView view;
        view.Position = {7, 8, 9};
        view.VerticalFovDegrees = 35;
        return view;
    }
};

TEST_F(SceneRenderBridgeTest, CameraComesFromTheInstalledSourceThenAnEnabledPoseThenTheDefault) {
    const auto defaultView = Platform::SceneRenderCamera::DefaultView();
    EXPECT_EQ(bridge.BuildFrame().Camera.Position, defaultView.Position) << "no pose in the scene";
    // The default looks at the harbour origin.
    glm::vec3 forward = defaultView.Rotation * glm::vec3(0, 0, 1);
    // Moving from the camera along its forward direction by its own distance from the origin lands
    // on the origin only if it looks straight at it.
    ExpectNear(defaultView.Position + forward * glm::length(defaultView.Position), {0, 0, 0}, "default aim");

    auto& off = Spawn("SpareCamera");
    off.AddComponent<Platform::GameCamera>().SetEnabled(false);
    auto& game = Spawn("GameCamera");
    game.GetTransform().SetLocalPosition({1, 5, -2});
    game.GetTransform().SetLocalEulerAngles({30, 0, 0});
    game.AddComponent<Platform::GameCamera>().SetVerticalFovDegrees(45);

    CameraView view = bridge.BuildFrame().Camera;
    EXPECT_EQ(view.Position, glm::vec3(1, 5, -2)) << "a disabled pose earlier in the scene is passed over";
    EXPECT_EQ(view.VerticalFovDegrees, 45.0f);
    ExpectNear(view.Rotation * glm::vec3(0, 0, 1), game.GetTransform().Forward(), "pose forward");

    // The enabled pose is still in the scene, so this shows that the installed source goes first.
    bridge.SetCamera(std::make_shared<FixedCamera>());
    EXPECT_EQ(bridge.BuildFrame().Camera.Position, glm::vec3(7, 8, 9));
    EXPECT_EQ(bridge.BuildFrame().Camera.VerticalFovDegrees, 35.0f);
    bridge.SetCamera(nullptr);
    EXPECT_EQ(bridge.BuildFrame().Camera.Position, glm::vec3(1, 5, -2)) << "null puts the scene camera back";
}

TEST_F(SceneRenderBridgeTest, UiCanvasHookGetsThePainterAndWindowSize) {
    // The list has no shared ImGui data behind it, which is enough here because the hook just
    // records its arguments and draws nothing.
    ImDrawList list(nullptr);
    UiPainter painter(list, {});
    bridge.PaintUi(painter, {10, 10}); // no hook yet: nothing happens
    std::vector<glm::ivec2> sizes;
    UiPainter* seen = nullptr;
    bridge.SetUiCanvasPainter([&](UiPainter& p, glm::ivec2 size) {
        seen = &p;
        sizes.push_back(size);
    });
    bridge.PaintUi(painter, {640, 360});
    EXPECT_EQ(seen, &painter);
    // One entry means one call: the earlier 10 x 10 paint was dropped, not kept for the hook that
    // came later.
    EXPECT_EQ(sizes, (std::vector<glm::ivec2>{{640, 360}}));
}

} // namespace
} // namespace Brackwell::Frontend

#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/CapsuleCollider.hpp"
#include "platform/physics/SphereCollider.hpp"

namespace Brackwell::Frontend {
namespace {

// The debug panel's collider outlines: one see-through shape over each
// enabled collider, placed and sized like the collider, none for the rest.
TEST_F(SceneRenderBridgeTest, ColliderOutlinesCoverEachEnabledCollider) {
    SceneRenderBridge bridge(engine);
    RenderFrame frame = bridge.BuildFrame();
    bridge.AddColliderOutlines(frame);
    EXPECT_TRUE(frame.Items.empty()) << "no colliders, no world, nothing drawn";

    auto& zone = Spawn("Zone");
    zone.GetTransform().SetPosition({4, 0, 0});
    zone.AddComponent<Platform::BoxCollider>(glm::vec3(2, 1, 6)).SetIsTrigger(true);
    auto& ball = Spawn("Ball");
    ball.GetTransform().SetPosition({0, 3, 0});
    ball.AddComponent<Platform::SphereCollider>(0.5f);
    auto& pole = Spawn("Pole");
    pole.AddComponent<Platform::CapsuleCollider>(0.5f, 4.0f);
    Spawn("Off").AddComponent<Platform::SphereCollider>().SetEnabled(false);

    // AddColliderOutlines appends to the frame it is given, so a new frame is built first. The
    // spawned objects have no shapes of their own, so the items counted below are outlines.
    frame = bridge.BuildFrame();
    bridge.AddColliderOutlines(frame);
    ASSERT_EQ(frame.Items.size(), 3u);
    EXPECT_EQ(frame.Items[0].Shape, ShapeKind::Box);
    // The outline is a unit cube around the collider's centre: the corner at 0.5 goes to 4 + 2/2 =
    // 5 on x, 1/2 = 0.5 on y and 6/2 = 3 on z.
    ExpectNear(Apply(frame.Items[0].World, {0.5f, 0.5f, 0.5f}), {5, 0.5f, 3}, "box corner");
    EXPECT_LT(frame.Items[0].Colour.a, 1.0f);
    EXPECT_GT(frame.Items[0].Colour.g, frame.Items[1].Colour.g) << "triggers and solids differ";
    EXPECT_EQ(frame.Items[1].Shape, ShapeKind::Sphere);
    // The unit sphere has a radius of 0.5, so it is scaled by the collider's diameter, here 1.
    ExpectNear(Apply(frame.Items[1].World, {0.5f, 0, 0}), {0.5f, 3, 0}, "sphere surface");
    EXPECT_EQ(frame.Items[2].Shape, ShapeKind::Capsule);
    // A height of 4 over the unit capsule's 2 gives a scale of 2 on y, so the top lands at 2.
    ExpectNear(Apply(frame.Items[2].World, {0, 1, 0}), {0, 2, 0}, "capsule top (the unit capsule stands from -1 to 1)");
}

} // namespace
} // namespace Brackwell::Frontend

#include <algorithm>
#include <set>
#include <tuple>

#include "frontend/DebugPanelView.hpp"
#include "platform/navigation/NavMeshSource.hpp"
#include "platform/navigation/NavMeshSurface.hpp"
#include "platform/navigation/NavigationWorld.hpp"
#include "platform/services/DebugOptions.hpp"

namespace Brackwell::Frontend {
namespace {

// Adds a floor for the navigation mesh and a way to build frames through the debug panel's
// options. WithOverlays makes a new panel on each call, so no option carries over from one call to
// the next.
class NavigationOverlayTest : public SceneRenderBridgeTest {
protected:
    // A 10 x 6 floor whose top is at y = 0, with the mesh built over it.
    void BuildFloor() {
        auto& level = Spawn("Level");
        auto& surface = level.AddComponent<Platform::NavMeshSurface>();
        auto& floor = Spawn("Floor", &level);
        // The floor is 0.2 thick and centred 0.1 below zero, so its top is at -0.1 + 0.2/2 = 0.
        floor.GetTransform().SetPosition({0, -0.1f, 0});
        floor.AddComponent<Platform::NavMeshSource>(glm::vec3(0.0f), glm::vec3(10, 0.2f, 6));
        surface.BuildNavMesh();
    }
    RenderFrame WithOverlays(bool colliders, bool mesh) {
        DebugPanelView panel(std::make_shared<Platform::DebugOptions>(true));
        panel.SetDrawColliderOutlines(colliders);
        panel.SetDrawNavigationMesh(mesh);
        RenderFrame frame = bridge.BuildFrame();
        panel.AddOverlays(bridge, frame);
        return frame;
    }
};

// The mesh view draws every edge of the mesh's triangles once, as a thin
// see-through strip from one mesh point to another, lifted above the ground.
TEST_F(NavigationOverlayTest, EachMeshEdgeIsOneStripJustAboveTheGround) {
    EXPECT_TRUE(WithOverlays(false, true).Items.empty()) << "no mesh built, nothing drawn";
    Platform::Engine bare(Platform::FrameSystemCatalog{});
    SceneRenderBridge bareBridge(bare);
    RenderFrame bareFrame;
    bareBridge.AddNavigationMesh(bareFrame);
    EXPECT_TRUE(bareFrame.Items.empty()) << "an engine without navigation draws nothing";

    BuildFloor();
    const std::vector<glm::vec3> points = engine.System<Platform::NavigationWorld>().DebugTriangles();
    ASSERT_FALSE(points.empty());
    using Point = std::tuple<float, float, float>;
    // The set keeps one entry for each distinct corner, as tuples because glm::vec3 has no
    // ordering of its own. The comparison is exact, so a corner shared by triangles must have
    // identical coordinates in each.
    std::set<Point> corners;
    for (glm::vec3 p : points) corners.insert({p.x, p.y, p.z});
    // A tolerance of a thousandth is needed because the strip ends have gone through a matrix and
    // may no longer match exactly.
    auto isCorner = [&](glm::vec3 p) {
        return std::any_of(corners.begin(), corners.end(), [&](const Point& c) {
            return glm::length(p - glm::vec3(std::get<0>(c), std::get<1>(c), std::get<2>(c))) < 1e-3f;
        });
    };

    const RenderFrame frame = WithOverlays(false, true);
    // A flat triangulated patch has corners + triangles - 1 edges.
    EXPECT_EQ(frame.Items.size(), corners.size() + points.size() / 3 - 1) << "shared edges are drawn once";
    for (const DrawItem& item : frame.Items) {
        EXPECT_EQ(item.Shape, ShapeKind::Box);
        EXPECT_LT(item.Colour.a, 1.0f);
        // The strip is a unit box stretched along x, so x = -0.5 and x = 0.5 are its ends. Taking
        // off 0.05, the lift above the mesh, brings them back to mesh height.
        const glm::vec3 from = Apply(item.World, {-0.5f, 0, 0}) - glm::vec3(0, 0.05f, 0);
        const glm::vec3 to = Apply(item.World, {0.5f, 0, 0}) - glm::vec3(0, 0.05f, 0);
        EXPECT_TRUE(isCorner(from) && isCorner(to)) << "a strip runs between two mesh corners";
        const float height = Apply(item.World, {0, 0, 0}).y;
        EXPECT_GT(height, 0.0f);
        EXPECT_LT(height, 0.3f) << "over the ground, not floating";
        EXPECT_LT(glm::length(Apply(item.World, {0, 0.5f, 0}) - Apply(item.World, {0, -0.5f, 0})), 0.05f) << "thin";
    }
}

// The panel's two view options add their overlays independently; with both
// off the frame holds only the scene's own shapes.
TEST_F(NavigationOverlayTest, ThePanelsOptionsAddOnlyTheirOwnOverlay) {
    BuildFloor();
    Spawn("Zone").AddComponent<Platform::BoxCollider>(glm::vec3(2)).SetIsTrigger(true);
    // The edges are counted through the bridge directly, not through the panel, so the expected
    // numbers do not depend on the options under test. The scene has no shapes, so every item in
    // probe is an edge.
    RenderFrame probe = bridge.BuildFrame();
    bridge.AddNavigationMesh(probe);
    const std::size_t edges = probe.Items.size();
    ASSERT_GT(edges, 0u);
    // The last case is the sum of the two before it, edges plus one box outline, so neither
    // overlay may replace the other.
    const struct {
        bool Colliders, Mesh;
        std::size_t Items;
    } cases[] = {{false, false, 0}, {true, false, 1}, {false, true, edges}, {true, true, edges + 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(WithOverlays(c.Colliders, c.Mesh).Items.size(), c.Items)
            << "colliders " << c.Colliders << ", mesh " << c.Mesh;
    }
}

} // namespace
} // namespace Brackwell::Frontend
