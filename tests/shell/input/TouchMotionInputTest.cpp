/*
 * Steers with a test pointer and checks the value that the touch input reports. A press fixes the
 * starting point, later moves are measured from it in the dragging plane's local units, and the
 * distance is divided by the full-drag length and capped at one. Pointer changes reach the input
 * when a frame runs, so the tests run a frame between press, move and release.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/shell/input/InputFixture.hpp"
#include "platform/core/Transform.hpp"

using namespace Brackwell::Dockmere::Input;
using namespace Brackwell::Dockmere::Input::Testing;

namespace {

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class TouchMotionInputTest : public InputTest {};

// Reads the combined input during the physics step, as movement does.
class MotionReader : public ComponentBase<MotionReader> {
public:
    explicit MotionReader(MotionInputRegistry* registry) : _registry(registry) {}
    void FixedUpdate() override { Seen = _registry->CalculateInputValue(); }
    // Starts at a value no input can produce, so a physics step that never ran cannot be mistaken
    // for a zero reading.
    Vector2 Seen{-9.0f, -9.0f};

private:
    // Borrowed from the fixture, so no physics step may run after the fixture has let go of its
    // registry.
    MotionInputRegistry* _registry;
};

} // namespace

TEST_F(TouchMotionInputTest, DragLengthScalesTheInputUpToOne) {
    struct Case {
        const char* Name;
        Vector2 Direction; // unit length
        float DragInPlaneUnits;
        float PlaneScale;
        float ExpectedLength;
    };
    const Case cases[] = {
        {"full drag right", {1, 0}, DragForFull, 1, 1},
        {"full drag diagonal", {0.6f, 0.8f}, DragForFull, 1, 1},
        {"double drag stays at one", {0, -1}, 2 * DragForFull, 1, 1},
        {"double drag diagonal", {-0.6f, 0.8f}, 2 * DragForFull, 1, 1},
        {"half drag", {-1, 0}, DragForFull / 2, 1, 0.5f},
        {"zero drag", {1, 0}, 0, 1, 0},
        {"full drag on a plane drawn at twice its size", {1, 0}, DragForFull, 2, 1},
        {"half drag on a plane drawn at twice its size", {0, 1}, DragForFull / 2, 2, 0.5f},
    };
    for (const auto& c : cases) {
        // Scaling the plane changes how many screen points make up one local unit. It is set
        // before the press so that the press and the move are converted with the same scale.
        plane->GetGameObject().GetTransform().SetLocalScale({c.PlaneScale, c.PlaneScale, 1});
        Vector2 press = AtCentre({100, 100});
        pointer->Press(press);
        Frame();
        // The drag is given in plane units and multiplied by the scale to get screen points. At
        // scale 2 a full drag moves 200 points, which convert back to 100 local units and so to an
        // input of 1. An input that measured screen points would get the half drag wrong, giving 1
        // where 0.5 is expected.
        pointer->Move(press + c.Direction * c.DragInPlaneUnits * c.PlaneScale);
        Frame();
        Vector2 value = input->InputValue();
        EXPECT_FALSE(std::isnan(value.x) || std::isnan(value.y)) << c.Name;
        EXPECT_NEAR(glm::length(value), c.ExpectedLength, 1e-5f) << c.Name;
        if (c.ExpectedLength > 0) {
            EXPECT_NEAR(glm::dot(glm::normalize(value), c.Direction), 1, 1e-5f) << c.Name << ": direction kept";
        } else {
            // Normalizing a zero drag would divide by zero, so this case needs its own path and an
            // exact zero.
            EXPECT_TRUE(IsZero(value)) << c.Name << ": exactly zero";
        }
        EXPECT_EQ(registry->CalculateInputValue(), value) << c.Name << ": the registry's only input";
        // The release and its frame clear the stored press. Otherwise the next case would be
        // measured from this one's starting point.
        pointer->Release();
        Frame();
    }
}

TEST_F(TouchMotionInputTest, ReleasingStopsTheInputWithinTheSameFrame) {
    auto& reader = engine.CreateObject("Motion").AddComponent<MotionReader>(registry.get());
    pointer->Press(AtCentre());
    Frame();
    pointer->Move(AtCentre({DragForFull, 0}));
    Frame();
    EXPECT_EQ(reader.Seen, (Vector2{1, 0}));

    pointer->Release();
    Frame();
    // The reader samples in the physics step, so the release has to be noticed before that step
    // runs. Clearing it later in the frame would let movement go on for one more step.
    EXPECT_TRUE(IsZero(reader.Seen)) << "the physics step of the release frame must not move";
    EXPECT_TRUE(IsZero(input->InputValue()));
    Vector2 local;
    EXPECT_FALSE(input->TryGetPointerDownLocalPoint(local));
    EXPECT_FALSE(input->PointerDownData());
}

TEST_F(TouchMotionInputTest, TheEndOfFrameCheckAloneClearsARelease) {
    pointer->Press(AtCentre());
    Frame();
    pointer->Move(AtCentre({DragForFull, 0}));
    Frame();
    pointer->Release();
    // Running only this phase keeps the event system from delivering the release, so the input has
    // to notice by itself that the pointer is no longer down.
    engine.Loop().RunPhase(FramePhase::EndOfFrame); // the end-of-frame check alone clears it
    EXPECT_TRUE(IsZero(input->InputValue()));
    EXPECT_FALSE(input->PointerDownData());
}

TEST_F(TouchMotionInputTest, APressThatStartsElsewhereSteersOnceItEntersTheArea) {
    // The HUD widget covers 0 to 200 on both axes and lies above the area, so this point is on the
    // widget and (300, 100) is clear of it.
    Vector2 onHud{100, 100};
    pointer->Press(onHud);
    Frame();
    EXPECT_FALSE(input->PointerDownData()) << "the press went to the button above the area";

    Vector2 entered{300, 100};
    pointer->Move(entered);
    Frame();
    ASSERT_TRUE(input->PointerDownData()) << "a held pointer entering the area starts steering";
    EXPECT_EQ(input->PointerDownData()->PressPosition, entered);
    // A move of 50 points from the entry point is half of the full drag. Measured from the
    // original press at (100, 100), the value would also have an x part.
    pointer->Move(entered + Vector2{0, DragForFull / 2});
    Frame();
    EXPECT_NEAR(input->InputValue().y, 0.5f, 1e-5f) << "measured from where the pointer entered";

    // Leaving and coming back with the pointer still held must not restart the drag. The second
    // entry is at (300, 200), so an overwritten press position would show.
    pointer->Move(onHud);
    Frame();
    pointer->Move(entered + Vector2{0, DragForFull});
    Frame();
    EXPECT_EQ(input->PointerDownData()->PressPosition, entered) << "entering again keeps the stored press";
}

TEST_F(TouchMotionInputTest, ThePressPointIsReportedInThePlanesLocalSpace) {
    pointer->Press(AtCentre({30, -40}));
    Frame();
    // Filled with a value that is neither the expected point nor zero, so the check shows that the
    // call really wrote it.
    Vector2 local{-1, -1};
    ASSERT_TRUE(input->TryGetPointerDownLocalPoint(local));
    EXPECT_EQ(local, (Vector2{30, -40})) << "the plane's pivot is the screen centre";

    // A plane that cannot convert points gives no press point and no input.
    plane->GetGameObject().GetTransform().SetLocalScale({0, 0, 1});
    // With the plane at scale one this move of 60 units would give 0.6. A plane scaled to zero has
    // no way back from screen to local points, so the result falls to zero instead of infinity or
    // NaN.
    pointer->Move(AtCentre({90, -40}));
    Frame();
    EXPECT_FALSE(input->TryGetPointerDownLocalPoint(local));
    EXPECT_EQ(local, (Vector2{0, 0}));
    EXPECT_TRUE(IsZero(input->InputValue()));
}

TEST_F(TouchMotionInputTest, AnUnusableDragLengthIsRejected) {
    // Zero would be a divisor, a negative length would reverse the steering, and an infinite one
    // would turn every finite drag into zero. NaN fails ordinary comparisons, so a plain test for
    // "not positive" lets it through.
    const float bad[] = {0, -5, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (float points : bad) {
        SetField(*input, "DragLocalPointsForFullInput", points);
        EXPECT_THROW(input->Validate(), ArgumentOutOfRange) << points;
    }
    SetField(*input, "DragLocalPointsForFullInput", DragForFull);
    EXPECT_NO_THROW(input->Validate());

    auto& bare = engine.CreateObject("Bare").AddComponent<TouchMotionInput>();
    try {
        bare.Validate();
        FAIL() << "a touch input without a dragging plane passed validation";
    } catch (const ArgumentNull& e) {
        EXPECT_NE(std::string(e.what()).find("DraggingPlane"), std::string::npos) << e.what();
    }
}
