// The money flight and the Bezier tween under it: landing on an anchor that
// moves, the item's end, refused flights, and rotations on curves that give
// no direction.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/CubicBezier.hpp"
#include "shell/products/BezierTween.hpp"
#include "shell/products/MoneyAnimation.hpp"

using namespace Brackwell::Platform;
using Brackwell::Dockmere::Products::BezierTween;
using Brackwell::Dockmere::Products::MoneyAnimation;

namespace {

// Remembers where its object was when it was destroyed.
class LandingProbe : public ComponentBase<LandingProbe> {
public:
    // The result lives in a shared optional because the probe dies together with its object, and
    // the test reads the position afterwards.
    explicit LandingProbe(std::shared_ptr<std::optional<Vector3>> landed) : _landed(std::move(landed)) {}
    // Runs while the transform can still be read, which makes this the last moment to record the
    // landing point.
    void OnDestroy() override { *_landed = GetTransform().Position(); }

private:
    std::shared_ptr<std::optional<Vector3>> _landed;
};

bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    // A NaN coordinate makes the length NaN and the comparison false, so a broken position is
    // reported as a failure.
    if (glm::length(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

class MoneyFlightTest : public ::testing::Test {
protected:
    // A power of two, so frame times add up without rounding: half a second is exactly 16 frames.
    static constexpr double Dt = 1.0 / 32;

    void SetUp() override {
        engine.RegisterScene("Main", [](Scene&) {});
        ASSERT_TRUE(engine.LoadStartupScene().IsDone());
        player = &engine.CreateObject("Player");
        player->GetTransform().SetPosition({2, 1, -3});
        // Turned and placed away from the origin, so copying the player's pose cannot be confused
        // with default values.
        player->GetTransform().SetRotation(Math::Euler(0, 90, 0));
        anchor = &engine.CreateObject("Anchor");
        anchor->GetTransform().SetPosition({10, 0, 5});
        // The item is a child of the anchor, and the flight takes that parent as its place to
        // land.
        item = &engine.CreateObject("Money", anchor);
        // A scale other than 1, so that the reset at the start of a flight is visible.
        item->GetTransform().SetLocalScale({3, 3, 3});
        money = &item->AddComponent<MoneyAnimation>();
        item->AddComponent<LandingProbe>(landed);
    }

    Engine engine;
    GameObject* player = nullptr;
    GameObject* anchor = nullptr;
    GameObject* item = nullptr;
    MoneyAnimation* money = nullptr;
    std::shared_ptr<std::optional<Vector3>> landed = std::make_shared<std::optional<Vector3>>();
};

// Follows a whole flight towards a target that moves every frame. The curve's end has to be read
// again as it goes; a target fixed at the start would miss by several units.
TEST_F(MoneyFlightTest, TheItemStartsOnThePlayerAndLandsWhereTheMovingAnchorEndsUp) {
    auto tween = money->StartConsumableFlight(player->GetTransform(), 0.5f);
    EXPECT_TRUE(Near(item->GetTransform().Position(), {2, 1, -3})) << "the flight starts at the player";
    EXPECT_LT(Math::Angle(item->GetTransform().Rotation(), player->GetTransform().Rotation()), 0.01f);
    EXPECT_EQ(item->GetTransform().LocalScale(), Vector3(1.0f)) << "the item flies at its own size";

    // The raw item pointer dangles once the flight destroys the object, so the loop asks a handle
    // whether it is still there.
    Handle<GameObject> itemHandle(*item);
    Vector3 anchorPosition = anchor->GetTransform().Position();
    int frames = 0;
    // The frame limit turns a flight that never ends into a failed check instead of a hang.
    while (itemHandle.IsAlive() && frames < 100) {
        // The anchor moves before the step, so the flight's last update sees the same position
        // that the test remembers. Over 16 frames it goes from (10, 0, 5) to (18, 4, -1.4).
        anchorPosition += Vector3{0.5f, 0.25f, -0.4f};
        anchor->GetTransform().SetPosition(anchorPosition);
        engine.Step(Dt);
        ++frames;
        // Frame 8 is 0.25 s, half of the flight.
        if (frames == 8) {
            ASSERT_TRUE(itemHandle.IsAlive());
            EXPECT_FALSE(Near(item->GetTransform().Position(), anchorPosition, 0.5f)) << "half way it is still flying";
        }
    }
    EXPECT_FALSE(itemHandle.IsAlive()) << "the item's object is destroyed when the flight ends";
    // The flight takes 16 frames; two more are allowed for finishing and for the destruction to
    // take effect.
    EXPECT_LE(frames, 18) << "a half-second flight ends within its frames";
    EXPECT_TRUE(tween->IsCompleted());
    ASSERT_TRUE(landed->has_value());
    EXPECT_TRUE(Near(**landed, anchorPosition)) << "it lands on the anchor's last position, not on where it began";
}

TEST_F(MoneyFlightTest, DestroyingTheItemKillsItsFlightAndLeavesTheAnchorAlone) {
    auto tween = money->StartConsumableFlight(player->GetTransform(), 1.0f);
    // Five frames are about 0.16 s of a one-second flight, so the item is destroyed well before
    // landing.
    engine.RunFrames(5, Dt);
    Destroy(*item);
    engine.Step(Dt);
    EXPECT_TRUE(tween->IsKilled()) << "a flight must not outlive its item";
    Handle<GameObject> anchorHandle(*anchor);
    // Another 40 frames, or 1.25 s, run past the time the flight would have ended, so a late
    // update or a late destruction of the wrong object would show up.
    engine.RunFrames(40, Dt);
    EXPECT_TRUE(anchorHandle.IsAlive());
}

// Ending early has the same effect on the item as landing: without it, a killed flight would leave
// money hanging in the air.
TEST_F(MoneyFlightTest, AKilledFlightStillDestroysTheItem) {
    auto tween = money->StartConsumableFlight(player->GetTransform(), 1.0f);
    Handle<GameObject> itemHandle(*item);
    engine.RunFrames(3, Dt);
    tween->Kill();
    engine.Step(Dt);
    EXPECT_FALSE(itemHandle.IsAlive());
}

TEST_F(MoneyFlightTest, RefusedFlightsLeaveTheItemWhereItWas) {
    const Vector3 before = item->GetTransform().Position();
    // NaN fails every ordinary comparison and infinity passes a simple check for negatives, so
    // both are tried beside -1.
    for (float duration : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EXPECT_THROW(money->StartConsumableFlight(player->GetTransform(), duration), ArgumentOutOfRange) << duration;
        // The item must not have jumped to the player, so the duration has to be checked before
        // anything is moved.
        EXPECT_TRUE(Near(item->GetTransform().Position(), before)) << duration;
    }
    GameObject& loose = engine.CreateObject("LooseMoney");
    auto& looseMoney = loose.AddComponent<MoneyAnimation>();
    EXPECT_THROW(looseMoney.StartConsumableFlight(player->GetTransform(), 1.0f), InvalidOperation)
        << "without a parent there is nowhere to land";
}

// Compares the rotation with directions worked out separately from the curve: forward follows the
// derivative, and up comes from the cross product of the two handle arms.
TEST_F(MoneyFlightTest, TheItemFacesAlongTheCurveWithTheCurvesUp) {
    const Vector3 start{0, 0, 0}, startHandle{0, 0, 10}, finishHandle{10, 20, 10}, finish{10, 0, 10};
    const CubicBezier curve{start, startHandle, finishHandle, finish};
    for (float t : {0.1f, 0.5f, 0.9f}) {
        // All four points are in world space here, unlike BezierTween::Create below, which takes
        // the finish handle relative to the anchor. The last argument is the rotation to fall back
        // on when the curve gives none.
        const Quaternion rotation = BezierTween::RotationAt(start, startHandle, finishHandle, finish, t, Math::Identity);
        const Vector3 forward = rotation * Math::Forward;
        EXPECT_NEAR(glm::dot(forward, glm::normalize(curve.Derivative(t))), 1.0f, 1e-4f) << t;
        // The finish arm (0, 20, 0) crossed with the start arm (0, 0, 10) gives (200, 0, 0). At t
        // = 0.5 the derivative is (15, 15, 7.5), so up becomes (0, 1500, -3000), which is
        // perpendicular to the direction of travel.
        const Vector3 up = glm::cross(curve.Derivative(t),
                                      glm::cross(finishHandle - finish, startHandle - start));
        EXPECT_GT(glm::dot(rotation * Math::Up, glm::normalize(up)), 0.99f) << t;
    }
}

// One curve that is hard to orient. The finish handle is an offset from the anchor, so it has to
// be added to AnchorPosition to see the real control point.
struct DegenerateCurve {
    const char* Name;
    Vector3 Start, StartHandle, FinishHandleLocal, AnchorPosition;
    // Nowhere on the curve is there a direction with an up: the rotation never changes.
    bool KeepsRotation;
};

// GoogleTest finds this overload by itself and prints the name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const DegenerateCurve& c, std::ostream* os) { *os << c.Name; }

class BezierDegenerateTest : public MoneyFlightTest, public ::testing::WithParamInterface<DegenerateCurve> {};

// Normalizing a zero vector gives NaN, and a NaN rotation would spread to everything that reads
// the transform. Each frame is checked, since a curve may fail at its ends and be fine in between.
TEST_P(BezierDegenerateTest, RotationsStayFiniteAndKeepThePreviousOneWhereTheCurveHasNoDirection) {
    const DegenerateCurve& c = GetParam();
    anchor->GetTransform().SetPosition(c.AnchorPosition);
    // A rotation about all three axes, so falling back to identity instead of the previous
    // rotation would be noticed.
    const Quaternion initial = Math::Euler(10, 20, 30);
    item->GetTransform().SetRotation(initial);
    // The tween is created directly, without MoneyAnimation around it, so the item is not
    // destroyed at the end and its final position can be read.
    auto tween = BezierTween::Create(item->GetTransform(), anchor->GetTransform(), c.Start, c.StartHandle,
                                     c.FinishHandleLocal, 0.5f);
    Handle<GameObject> itemHandle(*item);
    // A half-second tween needs 16 frames; the limit of 20 leaves some room and still ends the
    // loop if it never completes.
    for (int frame = 0; frame < 20 && tween->IsActive(); ++frame) {
        engine.Step(Dt);
        ASSERT_TRUE(itemHandle.IsAlive());
        const Quaternion rotation = item->GetTransform().Rotation();
        ASSERT_TRUE(IsFinite(rotation)) << c.Name << " frame " << frame;
        const Vector3 position = item->GetTransform().Position();
        ASSERT_TRUE(std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z)) << c.Name;
        // The comparison is with the first rotation and not with the last frame's, so slow drift
        // is caught too.
        if (c.KeepsRotation) EXPECT_LT(Math::Angle(rotation, initial), 0.01f) << c.Name << " frame " << frame;
    }
    EXPECT_TRUE(tween->IsCompleted()) << c.Name;
    EXPECT_TRUE(Near(item->GetTransform().Position(), c.AnchorPosition)) << c.Name;
}

// Adding the anchor shows the real shapes: the straight line's finish handle is at (0, 0, 7), and
// the shared one is at (-5, 10, 0) + (5, 0, 0) = (0, 10, 0), right on the start handle. In that
// last case the arms still cross to (0, 0, -50), so there is an up and the rotation may change.
// The names become part of the test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Curves, BezierDegenerateTest,
    ::testing::Values(
        // Every control point in one place: no tangent anywhere.
        DegenerateCurve{"OnePoint", {1, 2, 3}, {1, 2, 3}, {0, 0, 0}, {1, 2, 3}, true},
        // A straight line: a tangent, but the handles' cross product, and so up, is zero.
        DegenerateCurve{"StraightLine", {0, 0, 0}, {0, 0, 3}, {0, 0, -3}, {0, 0, 10}, true},
        // Handles on their own ends: the tangent vanishes at both ends only.
        DegenerateCurve{"HandlesOnTheEnds", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {5, 0, 5}, true},
        // Only the start handle on its end: up is zero, though the curve bends.
        DegenerateCurve{"StartHandleOnStart", {0, 0, 0}, {0, 0, 0}, {0, 20, 0}, {5, 0, 5}, true},
        // A proper curve whose finish handle sits on the start handle.
        DegenerateCurve{"SharedHandles", {0, 0, 0}, {0, 10, 0}, {-5, 10, 0}, {5, 0, 0}, false}),
    [](const ::testing::TestParamInfo<DegenerateCurve>& info) { return std::string(info.param.Name); });

// A NaN in a control point spreads into the derivative, where a plain test for zero length would
// not catch it. The function has to return the rotation it was given.
TEST(BezierRotation, NonFiniteControlPointsKeepTheCurrentRotation) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Quaternion current = Math::Euler(0, 45, 0);
    const Quaternion rotation =
        BezierTween::RotationAt({0, 0, 0}, {nan, 0, 0}, {0, 5, 0}, {1, 0, 0}, 0.5f, current);
    EXPECT_TRUE(IsFinite(rotation));
    EXPECT_LT(Math::Angle(rotation, current), 0.01f);
}

} // namespace
