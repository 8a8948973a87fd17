// Taps on the 3D world: the game camera's ray through the tapped point finds
// the nearest collider that takes pointer events, passing through zones that
// do not and stopped by solid things in front; the event system then sends
// the tap's events there, and sees world-space canvases through the same
// camera before it tries the colliders.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/physics/PhysicsPointerRaycaster.hpp"
#include "platform/render/GameCamera.hpp"
#include "platform/ui/Button.hpp"
#include "tests/platform/physics/PhysicsFixture.hpp"
#include "tests/platform/ui/UiFixture.hpp"

namespace {

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

// The camera stands at z = -10 looking along +Z; with a 90 degree lens on a
// square screen of 1000 pixels, the screen's centre looks straight ahead and
// 50 pixels right of it looks 0.1 units right per unit ahead.
class PhysicsPointerRaycasterTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        auto& object = Spawn("Camera", {0, 0, -10});
        camera = &object.AddComponent<GameCamera>();
        camera->SetVerticalFovDegrees(90.0f);
        camera->SetNear(0.5f);
        camera->SetFar(100.0f);
        camera->SetScreenSize({1000, 1000});
    }

    GameObject& Box(const std::string& name, const Vector3& position, bool trigger, GameObject* parent = nullptr) {
        GameObject& o = Spawn(name, position, parent);
        o.AddComponent<BoxCollider>(Vector3(2.0f)).SetIsTrigger(trigger);
        return o;
    }
    PointerRecorder& Record(GameObject& o) { return o.AddComponent<PointerRecorder>(&pointerJournal, o.Name()); }
    std::string HitName(Vector2 point = Centre) {
        auto hit = raycaster.Raycast(point);
        if (!hit) return "none";
        EXPECT_EQ(hit->Camera.Get(), camera) << "the hit is seen through the game camera";
        return hit->Target ? hit->Target->Name() : "dead";
    }

    static constexpr Vector2 Centre{500, 500};
    GameCamera* camera = nullptr;
    PhysicsPointerRaycaster raycaster{engine};
    Journal pointerJournal;
};

TEST_F(PhysicsPointerRaycasterTest, TheNearestColliderTakingPointersIsHitThroughZonesButNotThroughWalls) {
    EXPECT_EQ(HitName(), "none") << "nothing there";
    auto& crate = Box("Crate", {0, 0, 0}, true);
    EXPECT_EQ(HitName(), "none") << "a trigger that takes no pointers is a zone";
    Record(crate);
    EXPECT_EQ(HitName(), "Crate") << "a trigger with a pointer handler is a tap area";
    EXPECT_EQ(HitName({500 + 250, 500}), "none") << "a ray passing beside it";

    Zone("Zone", {0, 0, -4}, Vector3(3.0f));
    EXPECT_EQ(HitName(), "Crate") << "a zone in front is passed through";

    auto& wall = Box("Wall", {0, 0, -6}, false);
    EXPECT_EQ(HitName(), "none") << "a solid collider in front takes the tap, and nothing handles it";
    PointerRecorder& wallRecorder = Record(wall);
    wallRecorder.SetEnabled(false);
    EXPECT_EQ(HitName(), "none") << "a disabled handler handles nothing";
    wallRecorder.SetEnabled(true);
    EXPECT_EQ(HitName(), "Wall");
    wall.SetActive(false);
    EXPECT_EQ(HitName(), "Crate");

    // A collider under an object that handles pointers is hit itself; the
    // event system takes the events up to the handler.
    auto& chest = Spawn("Chest", {3, 0, 0});
    Record(chest);
    Box("Lid", {3, 0, 0}, true, &chest);
    // x = 3 at 10 units ahead is 0.3 of the half width right of the centre.
    EXPECT_EQ(HitName({650, 500}), "Lid");

    auto& far = Box("Far", {-20, 0, 120}, true);
    Record(far);
    EXPECT_EQ(HitName({500 - 20.0f / 130.0f * 500.0f, 500}), "none") << "beyond the far plane nothing is drawn or hit";
}

TEST_F(PhysicsPointerRaycasterTest, WithoutAGameCameraNothingIsHit) {
    Record(Box("Crate", {0, 0, 0}, true));
    ASSERT_EQ(HitName(), "Crate");
    camera->SetEnabled(false);
    EXPECT_FALSE(raycaster.Raycast(Centre));
    EXPECT_EQ(raycaster.Camera(), nullptr);
}

TEST_F(PhysicsPointerRaycasterTest, TheEventSystemTapsColliderAndWorldSpaceButtonThroughTheGameCamera) {
    auto pointer = std::make_shared<PointerDevice>();
    auto& events = engine.CreateKeptObject("EventSystem").AddComponent<EventSystem>();
    events.SetPointer(pointer);
    events.SetWorldRaycaster(std::make_shared<PhysicsPointerRaycaster>(engine));
    PointerRecorder& crate = Record(Box("Crate", {0, 0, 0}, true));
    auto tap = [&](Vector2 at) {
        pointer->Press(at);
        engine.Step(1.0 / 30);
        pointer->Release();
        engine.Step(1.0 / 30);
    };

    tap(Centre);
    EXPECT_EQ(pointerJournal, (Journal{"Crate.Enter", "Crate.Down", "Crate.Up", "Crate.Click"}));
    EXPECT_EQ(crate.LastCamera, camera);
    EXPECT_EQ(crate.LastPosition, Centre);

    // A panel in front of the crate, 2 by 2 units (200 by 200 at 0.01 a
    // unit), naming no camera: the game camera sees it, and UI comes first.
    auto& panel = Spawn("Panel", {0, 0, -2});
    panel.GetTransform().SetLocalScale(Vector3(0.01f));
    auto& canvas = panel.AddComponent<Canvas>();
    canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
    panel.GetOrAddComponent<RectTransform>().SetSize({200, 200});
    auto& buttonObject = Spawn("Button", {0, 0, -2}, &panel);
    buttonObject.AddComponent<RectTransform>().SetSize({100, 100});
    buttonObject.AddComponent<Image>();
    int clicks = 0;
    auto subscription = buttonObject.AddComponent<Button>().OnClickAsObservable().Subscribe([&](const Unit&) { ++clicks; });
    pointerJournal.clear();

    tap(Centre);
    EXPECT_EQ(clicks, 1) << "the button on the world-space panel";
    EXPECT_EQ(pointerJournal, (Journal{"Crate.Exit"})) << "the crate behind it is not tapped";
    // 0.75 units right at 8 units away is outside the 0.5-unit button but on
    // the panel, whose body takes no pointers: the tap goes on to the crate.
    tap({500 + 0.75f / 8.0f * 500.0f, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pointerJournal, (Journal{"Crate.Exit", "Crate.Enter", "Crate.Down", "Crate.Up", "Crate.Click"}));
}

} // namespace
