// The window's seams into the game, driven without a window: pointer states
// through the sink reach the event system (and a button's click, on the
// screen or in the world through the game camera at the window's size), and
// the camera source follows the camera brain.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/BrainRenderCamera.hpp"
#include "frontend/WindowPointerSink.hpp"
#include "platform/cameras/CameraBrain.hpp"
#include "platform/cameras/VirtualCamera.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsPointerRaycaster.hpp"
#include "platform/render/GameCamera.hpp"
#include "platform/render/SceneRenderCamera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Brackwell::Frontend {
namespace {

using namespace Brackwell::Platform;
using Frontend::PointerState;

// Plays the window's part with made-up pointer frames. A test passes pointer states in top-left
// window pixels to the sink, which updates its pointer device; the engine step that follows lets
// the event system read that device and click whatever lies under it, a UI button or a collider in
// the world. The sink therefore has to be fed before the step. A separate test moves a camera
// brain through its states and compares the view the window would be given with the scene camera's
// default.
constexpr glm::ivec2 WindowSize{400, 300};

// Held is the state at the end of the frame, while pressed and released tell what happened during
// it. They can be combined: a tap within one frame is pressed and released but not held, and a
// lift followed by a new press is all three.
PointerState Mouse(glm::vec2 position, bool held, bool pressed = false, bool released = false) {
    PointerState state;
    state.Id = Frontend::MousePointerId;
    state.Position = position;
    state.Held = held;
    state.Pressed = pressed;
    state.Released = released;
    return state;
}

// A 100 x 50 button in the window's bottom-left corner: window pixels
// x 0..100, y 250..300 (from the top).
class WindowPointerSinkTest : public testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        events = &engine.CreateKeptObject("EventSystem").AddComponent<EventSystem>();
        auto& canvas = engine.CreateObject("Canvas").AddComponent<Canvas>();
        // No painter runs in these tests to pass on the window's size, so the canvas is given it
        // by hand.
        canvas.SetScreenSize({WindowSize.x, WindowSize.y});
        auto& object = engine.CreateObject("Button", &canvas.GetGameObject());
        auto& rect = object.AddComponent<RectTransform>();
        // Zero anchors and pivot, with the anchored position left alone, put the button in the
        // bottom-left corner, so it covers 0 to 50 in UI pixels from the bottom.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSize({100, 50});
        object.AddComponent<Image>();
        button = &object.AddComponent<Button>();
        clicks = button->OnClickAsObservable().Subscribe([this](const Unit&) { ++clickCount; });
        engine.Step(1.0 / 30);
    }

    // One frame as the game sees it: pointers first, then the step in which the event system reads
    // them. The other way round, a press would be noticed a frame late.
    void Frame(std::vector<PointerState> pointers, bool overPanel = false) {
        sink.OnPointerFrame(pointers, overPanel, WindowSize);
        engine.Step(1.0 / 30);
    }

    // Declared first because the sink is built from it, and so destroyed last, after the click
    // subscription has gone.
    Engine engine;
    WindowPointerSink sink{engine};
    EventSystem* events = nullptr;
    Button* button = nullptr;
    Disposable clicks;
    int clickCount = 0;
};

TEST_F(WindowPointerSinkTest, APressAndReleaseOverTheButtonClicksIt) {
    const glm::vec2 onButton{50, 280};
    Frame({Mouse(onButton, true, true)});
    EXPECT_EQ(events->Pointer(), sink.Device()) << "the event system reads the app's device";
    // The flip uses the window's height: 300 - 280 = 20.
    EXPECT_EQ(sink.Device()->Position(), (Vector2{50, 20})) << "top-left window pixels become bottom-left UI pixels";
    EXPECT_EQ(events->Pressed(), &button->GetGameObject());
    Frame({Mouse(onButton, false, false, true)});
    EXPECT_EQ(clickCount, 1);
}

TEST_F(WindowPointerSinkTest, EachWayOfTouchingTheWindowEndsAsAPlayerExpects) {
    struct Case {
        const char* name;
        std::vector<std::vector<PointerState>> frames;
        bool overPanel;
        int clicks;
    };
    const glm::vec2 on{50, 280};
    const glm::vec2 mirrored{50, 20}; // the button's place if y were not flipped
    // Differs from a mouse press just in its id and the touch flag. It is over the button while
    // the mouse in the same frame is not, so a click proves which of the two was read.
    PointerState touch = Mouse(on, true, true);
    touch.Id = 0;
    touch.IsTouch = true;
    PointerState touchUp = touch;
    touchUp.Held = false;
    touchUp.Pressed = false;
    touchUp.Released = true;
    const Case cases[] = {
        {"a tap within one frame still clicks", {{Mouse(on, false, true, true)}, {}}, false, 1},
        {"a drag off the button before release does not click",
         {{Mouse(on, true, true)}, {Mouse({300, 100}, true)}, {Mouse({300, 100}, false, false, true)}}, false, 0},
        {"a lift and a new press between two frames are two clicks, the second a press of its own",
         {{Mouse(on, true, true)}, {Mouse(on, true, true, true)}, {Mouse(on, true)}, {Mouse(on, false, false, true)}},
         false, 2},
        {"a press over a debug panel is the panel's", {{Mouse(on, true, true)}, {Mouse(on, false, false, true)}}, true, 0},
        {"the first touch wins over the mouse",
         {{Mouse({300, 100}, false), touch}, {Mouse({300, 100}, false), touchUp}}, false, 1},
        {"the screen is not read upside down",
         {{Mouse(mirrored, true, true)}, {Mouse(mirrored, false, false, true)}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clickCount = 0;
        for (const auto& pointers : c.frames) Frame(pointers, c.overPanel);
        // An unheld mouse away from the button ends each case. The cases share one fixture, and
        // without this frame a press left over from one could turn into a click in the next.
        Frame({Mouse({390, 10}, false)});
        EXPECT_EQ(clickCount, c.clicks);
        EXPECT_FALSE(sink.Device()->Held()) << "nothing stays held";
    }
}

TEST_F(WindowPointerSinkTest, ATapOnTheWorldIsARayThroughTheGameCameraAtTheWindowsSize) {
    // Ten units ahead of a 90 degree camera, a crate right of the centre:
    // on the 400 x 300 window it is under window pixel (237.5, 150). On the
    // portrait screen the camera starts with, that pixel looks left of it.
    auto& cameraObject = engine.CreateObject("Camera");
    // The half height of 150 pixels spans 10 units at the crate's distance, which is 15 pixels a
    // unit. The crate at x 2.5 is therefore 37.5 pixels right of the centre: 200 + 37.5 = 237.5.
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<GameCamera>();
    camera.SetVerticalFovDegrees(90.0f);
    events->SetWorldRaycaster(std::make_shared<PhysicsPointerRaycaster>(engine));
    auto& crate = engine.CreateObject("Crate");
    crate.GetTransform().SetPosition({2.5f, 0, 0});
    crate.AddComponent<BoxCollider>(Vector3(1.0f)).SetIsTrigger(true);
    int crateClicks = 0;
    Disposable crateTaps =
        crate.AddComponent<Button>().OnClickAsObservable().Subscribe([&](const Unit&) { ++crateClicks; });
    const glm::vec2 onCrate{237.5f, 150};
    // Raycast takes bottom-left pixels, so the test flips y itself here; the sink does it for the
    // frames below.
    ASSERT_FALSE(events->Raycast({onCrate.x, WindowSize.y - onCrate.y})) << "not before the window tells its size";

    Frame({Mouse(onCrate, true, true)});
    // The size went in with the pointer frame; nothing else in this test sets it on the camera.
    EXPECT_EQ(camera.ScreenSize(), (Vector2{WindowSize.x, WindowSize.y}));
    Frame({Mouse(onCrate, false, false, true)});
    EXPECT_EQ(crateClicks, 1);
    // The tap at x 237.5 is outside the UI button's 0 to 100, so the crate alone may react.
    EXPECT_EQ(clickCount, 0);
}

TEST_F(WindowPointerSinkTest, AHeldPointerIsReleasedWhenItIsNoLongerReported) {
    Frame({Mouse({50, 280}, true, true)});
    ASSERT_TRUE(sink.Device()->Held());
    // An empty frame carries no released flag. The sink has to let go by itself, or the device
    // would stay held for good.
    Frame({});
    EXPECT_FALSE(sink.Device()->Held());
}

TEST(BrainRenderCamera, ShowsTheBrainsPoseWhileItHasALiveCameraAndTheSceneCameraOtherwise) {
    Engine engine;
    engine.RegisterScene("Main", [](Scene&) {});
    ASSERT_TRUE(engine.LoadStartupScene().IsDone());
    BrainRenderCamera camera(engine);
    // Compares exactly, without a tolerance, as the views are expected to be passed through and
    // not recalculated.
    auto same = [](const RenderView& a, const RenderView& b) {
        return a.Position == b.Position && a.Rotation == b.Rotation && a.VerticalFovDegrees == b.VerticalFovDegrees;
    };
    EXPECT_TRUE(same(camera.CurrentView(), SceneRenderCamera::DefaultView())) << "no brain";

    auto& brainObject = engine.CreateObject("Brain");
    brainObject.AddComponent<CameraBrain>();
    engine.Step(1.0 / 30);
    EXPECT_TRUE(same(camera.CurrentView(), SceneRenderCamera::DefaultView())) << "a brain without a live camera";

    auto& rig = engine.CreateObject("Rig");
    rig.GetTransform().SetPosition({3, 7, -11});
    auto& virtualCamera = rig.AddComponent<VirtualCamera>();
    CameraLens lens;
    lens.FieldOfView = 35;
    virtualCamera.SetLens(lens);
    // The brain takes up the new virtual camera during a step. One is enough: the first live
    // camera is shown at its full pose, with no blend from the default view.
    engine.Step(1.0 / 30);
    RenderView view = camera.CurrentView();
    EXPECT_EQ(view.Position, (Vector3{3, 7, -11}));
    EXPECT_EQ(view.VerticalFovDegrees, 35);

    // No step follows, so the camera source has to check the brain at the moment the view is asked
    // for.
    brainObject.SetActive(false);
    EXPECT_TRUE(same(camera.CurrentView(), SceneRenderCamera::DefaultView())) << "an inactive brain";
}

} // namespace
} // namespace Brackwell::Frontend
