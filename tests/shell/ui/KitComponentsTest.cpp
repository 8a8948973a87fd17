/*
 * Checks three small UI components on live objects, stepping the engine and comparing the results:
 * one spins its object, one copies a camera's rotation, and one turns presses on a button into a
 * stream. The fixture supplies the engine, object creation and frame stepping. Rotations are
 * compared as angles between quaternions, so different Euler triples for the same orientation
 * still match. Two of the tests also destroy the object that the component depends on and check
 * what is left.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/shell/ui/UiKitFixture.hpp"
#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "shell/ui/BillboardRoot.hpp"
#include "shell/ui/MoveHand.hpp"
#include "shell/ui/Rotator.hpp"

using namespace Brackwell::Dockmere::Ui;
using namespace Brackwell::Dockmere::Ui::Testing;

namespace {

using KitComponentsTest = UiKitTest;

// Within a tenth of a degree: float quaternions near identity lose that much in acos.
bool SameRotation(const Quaternion& a, const Quaternion& b) { return Math::Angle(a, b) < 0.1f; }

TEST_F(KitComponentsTest, RotatorTurnsAboutItsOwnLocalAxisOnGameTime) {
    struct Case {
        const char* name;
        Vector3 axis;
        float speed;
        float timeScale;
        Vector3 expectedEuler;
    };
    // The axis of length 2 still turns by 45 degrees and not 90, so only its direction counts. The
    // zero axis has no direction and must leave the rotation unchanged.
    const Case cases[] = {
        {"forward axis by default", {0, 0, 1}, 90, 1, {0, 0, 90}},
        {"any axis, either way", {0, 2, 0}, -45, 1, {0, -45, 0}},
        {"paused game: no turn", {0, 0, 1}, 90, 0, {0, 0, 0}},
        {"zero axis: no turn", {0, 0, 0}, 90, 1, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& parent = Object("Parent");
        // The tilted parent would disturb the result if the turn were applied in world space
        // instead of local space.
        parent.GetTransform().SetLocalEulerAngles({30, 0, 0});
        auto& spinning = Object("Spinner", &parent);
        const Quaternion start = Math::Euler(0, 0, 10);
        spinning.GetTransform().SetLocalRotation(start);
        auto& rotator = spinning.AddComponent<Rotator>();
        SetField(rotator, "LocalAxis", c.axis);
        SetField(rotator, "Speed", c.speed);
        engine.GetTime().SetTimeScale(c.timeScale);
        // 32 frames make a second, so each expected angle is simply speed times time scale: 90 * 1
        // = 90, or 90 * 0 = 0 when paused.
        Frames(32); // one second
        engine.GetTime().SetTimeScale(1);
        // The order of the product matters for the y-axis case: a local turn multiplies on the
        // right of the start rotation, while the reverse order would turn about the parent's axis.
        EXPECT_TRUE(SameRotation(spinning.GetTransform().LocalRotation(), start * Math::Euler(c.expectedEuler)))
            << "the turn is applied in the object's own space, after its start rotation";
        engine.Destroy(parent);
        Frame();
    }
}

TEST_F(KitComponentsTest, BillboardTakesTheCameraRotationOnEnableAndAfterTheCameraMoves) {
    auto& camera = Object("Camera");
    camera.GetTransform().SetEulerAngles({40, 15, 0});
    auto& parent = Object("Station");
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    auto& label = Object("Label", &parent);
    // The label stays inactive until the camera is handed over, so that enabling it already finds
    // a camera to copy.
    label.SetActive(false);
    auto& billboard = label.AddComponent<BillboardRoot>();
    billboard.Construct(camera.GetTransform());
    label.SetActive(true);
    EXPECT_TRUE(SameRotation(label.GetTransform().Rotation(), camera.GetTransform().Rotation()))
        << "in world space, whatever its parent's turn";

    camera.GetTransform().SetEulerAngles({10, -60, 0});
    Frame();
    EXPECT_TRUE(SameRotation(label.GetTransform().Rotation(), camera.GetTransform().Rotation()));

    engine.Destroy(camera);
    Frame();
    // Read after the frame that follows the camera's destruction, so the comparison covers a frame
    // that runs wholly without a camera.
    const Quaternion kept = label.GetTransform().Rotation();
    Frame();
    EXPECT_TRUE(SameRotation(label.GetTransform().Rotation(), kept)) << "without a camera it stays as it was";
}

TEST_F(KitComponentsTest, MoveHandStreamFiresOnEveryPressOfTheOverlayButtonAndEndsWithIt) {
    auto& overlay = Object("Overlay");
    auto& button = overlay.AddComponent<Button>();
    auto& hand = Object("Hand").AddComponent<MoveHand>();
    SetField(hand, "OverlayButton", Handle<Button>(button));

    int presses = 0;
    bool completed = false;
    Disposable watch = hand.OnPointerDownAsObservable().Subscribe([&](const Unit&) { ++presses; }, {},
                                                                  [&] { completed = true; });
    PointerEventData data;
    EXPECT_TRUE(EventSystem::SendPointerDown(overlay, data)) << "the overlay button takes presses";
    EXPECT_TRUE(EventSystem::SendPointerDown(overlay, data));
    button.Click();
    EXPECT_EQ(presses, 2) << "presses count, clicks do not";

    Disposable second = hand.OnPointerDownAsObservable().Subscribe([&](const Unit&) { ++presses; });
    EventSystem::SendPointerDown(overlay, data);
    // One more press reaches both subscribers: 2 from before, plus 1 from each callback, makes 4.
    EXPECT_EQ(presses, 4) << "one trigger serves every subscriber";

    engine.Destroy(overlay);
    Frame();
    EXPECT_TRUE(completed);
    bool lateCompleted = false;
    Disposable late = hand.OnPointerDownAsObservable().Subscribe([](const Unit&) {}, {}, [&] { lateCompleted = true; });
    // Completion arrives inside Subscribe itself, with no frame stepped, so a late subscriber is
    // not left waiting.
    EXPECT_TRUE(lateCompleted) << "a gone button gives an empty stream";
}

} // namespace
