// Slot layouts of the two shapes for a table of counts, and the push
// animations: the fly lands on its slot while the carrier moves.
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "platform/core/FieldAssigner.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "tests/world/stacking/StackFixture.hpp"
#include "world/stacking/FishItemsStackShape.hpp"
#include "world/stacking/ItemStackAppearPushAnimation.hpp"

namespace StackTests {
namespace {

// Checks slot positions and rotations as pure calculations on the shapes, then runs the push
// animations in engine time and samples the moving item. The box layout is compared with a table
// worked out by hand; the fish layout is called repeatedly for one slot to see its yaw change. The
// animation tests choose their step length to suit the flight of 0.2, since what they see of the
// arc and the spin depends on which moments are sampled.
TEST_F(StackFixture, BoxShapeSlotPositionsForATableOfCounts) {
    struct Case {
        SlotCountPerRow counts;
        Vector3 bounds;
        int index;
        Vector3 expected;
    };
    // Positions are cell centres, filled along x, then z, then upwards. With counts 2 by 1 and
    // bounds 2, 0.5, 1 a cell is 1 wide, so x is -0.5 or 0.5; index 2 starts the second layer at
    // 0.5 + 0.25 = 0.75. With 2 by 2 and a depth of 4, the rows stand at z -1 and 1.
    const Case cases[] = {
        {{2, 1}, {2, 0.5f, 1}, 0, {-0.5f, 0.25f, 0}},
        {{2, 1}, {2, 0.5f, 1}, 1, {0.5f, 0.25f, 0}},
        {{2, 1}, {2, 0.5f, 1}, 2, {-0.5f, 0.75f, 0}},
        {{1, 1}, {1, 1, 1}, 0, {0, 0.5f, 0}},
        {{1, 1}, {1, 1, 1}, 3, {0, 3.5f, 0}},
        {{2, 2}, {2, 1, 4}, 2, {-0.5f, 0.5f, 1}},
        {{2, 2}, {2, 1, 4}, 3, {0.5f, 0.5f, 1}},
        {{2, 2}, {2, 1, 4}, 4, {-0.5f, 1.5f, -1}},
        {{3, 1}, {3, 1, 1}, 1, {0, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        shape->SetLayout(c.counts, c.bounds, {0, 0, 0});
        SCOPED_TRACE(testing::Message() << c.counts.X << "x" << c.counts.Y << " index " << c.index);
        ExpectNear(shape->CalculateTargetSlotLocalPosition(c.index), c.expected, "slot position");
        EXPECT_EQ(shape->GetDebugSlotsAmount(), c.counts.X * c.counts.Y);
    }
    shape->SetLayout({2, 2}, {2, 1, 4}, {0, 0, 0});
    // Index 7 is the last slot of the second layer: 7 = 1 * 4 + 1 * 2 + 1.
    EXPECT_EQ(shape->CoordinatesFromIndex(7), (StackCoordinates{1, 1, 1}));
    EXPECT_THROW(shape->SetLayout({0, 1}, {1, 1, 1}, {0, 0, 0}), ArgumentOutOfRange);
}

TEST_F(StackFixture, AFishShapeAddsAFreshWholeDegreeYawAtEveryCall) {
    auto& fish = carrier->AddComponent<FishItemsStackShape>();
    fish.SetLayout({1, 1}, {1, 1, 1}, {10, 20, 0});
    fish.SetSeed(3);
    std::set<int> yaws;
    for (int i = 0; i < 20; ++i) {
        // The index stays 0, so a change of yaw comes from the draw and not from the slot.
        const Vector3 euler = Math::EulerAngles(fish.CalculateTargetSlotLocalRotation(0));
        EXPECT_NEAR(euler.x, 10, 1e-2f);
        // Takes off the shape's own yaw of 20. The 720 keeps the value positive, because fmod
        // keeps the sign: a yaw of 5 gives 705, and so 345 instead of -15.
        const float extra = std::fmod(euler.y - 20 + 720, 360.0f);
        EXPECT_NEAR(extra, std::round(extra), 1e-2f) << "a whole number of degrees";
        // An extra yaw just below 360 rounds up to 360, which the remainder counts as 0.
        yaws.insert(static_cast<int>(std::round(extra)) % 360);
    }
    EXPECT_GT(yaws.size(), 10u) << "drawn anew at every call";
}

TEST_F(StackFixture, AFlyPushLandsOnItsSlotWhileTheCarrierMoves) {
    UseFly();
    // Turning the slot by 90 gives the rotation check at the end its meaning: the item has to take
    // over the slot's rotation and not merely stand upright in the world.
    shape->SetLayout({1, 1}, {1, 1, 1}, {0, 90, 0});
    const Vector3 from{0, 0, 0};
    stack->Push({"A", true}, from, Math::Euler(0, 45, 0));
    GameObject* item = stack->Units()[0].Item.Get();
    ASSERT_NE(item, nullptr);
    ExpectNear(item->GetTransform().Position(), from, "the item starts where it was pushed from");

    float highest = -1;
    // Ten steps of 1/32 make about 0.31, so the flight of 0.2 ends inside the loop while the
    // carrier keeps moving.
    for (int frame = 0; frame < 10; ++frame) {
        carrier->GetTransform().SetPosition({10.0f + frame, 0, 2.0f * frame});
        engine.Step(Dt);
        highest = std::max(highest, item->GetTransform().Position().y);
    }
    ExpectNear(item->GetTransform().LocalPosition(), {0, 0, 0}, "the item ends at its slot's origin");
    const Quaternion local = item->GetTransform().LocalRotation();
    // A quaternion and its negative are the same rotation, so w may be 1 or -1 when the item is
    // unrotated.
    EXPECT_NEAR(std::abs(local.w), 1.0f, 1e-4f) << "and unrotated relative to its slot";
    const ItemsStackSlot* slot = stack->SlotOf(*item);
    ExpectNear(item->GetTransform().Position(), slot->Transform().Position(), "the slot's world position");
    // The samples nearest to the middle of the flight fall at 0.094 and 0.125, so the highest one
    // seen stays a little below the true top of 1.5.
    EXPECT_GT(highest, 1.4f) << "the arc rises about 1 above the higher end (the slot at 0.5)";
    EXPECT_LT(highest, 1.5001f);
}

TEST_F(StackFixture, TheFlyArcPeaksAtHalfTimeAndSpinsTwoTurns) {
    UseFly();
    units->GetTransform().SetLocalPosition({0, -0.5f, 0}); // slot 0 sits at the carrier's height
    stack->Push({"A", true}, {10, 0, -4}, Quaternion(1, 0, 0, 0));
    GameObject* item = stack->Units()[0].Item.Get();
    float peakTime = 0, peak = -1;
    float lastYaw = 0, turned = 0;
    for (int frame = 1; frame <= 8; ++frame) {
        // Eight steps of 1/40 cover the flight of 0.2 exactly, and the fourth falls on its middle
        // at 0.1. Steps of Dt would miss the peak.
        engine.Step(1.0 / 40);
        const float y = item->GetTransform().Position().y;
        if (y > peak) {
            peak = y;
            peakTime = frame / 40.0f;
        }
        const Vector3 forward = item->GetTransform().LocalRotation() * Vector3(0, 0, 1);
        const float yaw = std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
        float step = yaw - lastYaw;
        // The yaw jumps where it wraps at 180. Going from 180 to -90 reads as -270, and adding 360
        // gives the real 90. Two turns in eight frames average 90 a frame, well under the half
        // turn where this would become ambiguous.
        if (step < -180) step += 360;
        if (step > 180) step -= 360;
        turned += step;
        lastYaw = yaw;
    }
    EXPECT_NEAR(peakTime, 0.1f, 1e-4f);
    EXPECT_NEAR(peak, 1.0f, 1e-3f);
    EXPECT_NEAR(std::abs(turned), 720.0f, 1.0f) << "two whole turns about the up axis";
}

TEST_F(StackFixture, PoppingAFlyingItemStopsItsFlight) {
    UseFly();
    stack->Push({"A", true}, {0, 0, 0}, Quaternion(1, 0, 0, 0));
    // One step puts the item in mid-flight, so there is a running tween for the pop to stop.
    engine.Step(Dt);
    ItemPopResult result;
    ASSERT_TRUE(stack->TryPop("A", result));
    EXPECT_EQ(engine.System<TweenRunner>().ActiveCount(), 0u);
}

TEST_F(StackFixture, TheAppearAnimationGrowsTheItemInPlaceAndTheStubLeavesItAlone) {
    auto& appear = carrier->AddComponent<ItemStackAppearPushAnimation>();
    SetField(*stack, "Shape", Handle<ItemsStackShape>(shape));
    SetField(*stack, "UnitsParent", Handle<GameObject>(units));
    SetField(*stack, "PushAnimation", Handle<ItemStackPushAnimation>(&appear));
    Push("A", true);
    GameObject* item = stack->Units()[0].Item.Get();
    // Read before any step, so the item must be shrunk by the push itself; otherwise it would show
    // at full size until the first step.
    EXPECT_EQ(item->GetTransform().LocalScale(), Vector3(0.0f));
    RunFor(0.25);
    ExpectNear(item->GetTransform().LocalScale(), {1, 1, 1}, "grown to its scale");
    ExpectNear(item->GetTransform().LocalPosition(), {0, 0, 0}, "where the push put it");

    EXPECT_EQ(stub->PushDuration(), 0.0f);
    // The frame counts in the flight tests above rest on this duration.
    EXPECT_FLOAT_EQ(fly->PushDuration(), 0.2f);
}

} // namespace
} // namespace StackTests
