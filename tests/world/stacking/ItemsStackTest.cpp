// Pushes and pops by key and from the top, counts, signals, holes and the
// throttled compaction that closes them, and the slot pool.
#include <gtest/gtest.h>

#include "platform/core/FieldAssigner.hpp"
#include "platform/core/Log.hpp"
#include "platform/tween/TweenRunner.hpp"
#include "tests/world/stacking/StackFixture.hpp"
#include "world/stacking/ItemStackCompactor.hpp"
#include "world/stacking/ItemsStackExtension.hpp"

namespace StackTests {
namespace {

using Vec = std::vector<std::string>;

// Pushes keyed units, pops them by key or from the top, and reads the slots back bottom up, with a
// dash for a hole. A pop below the top leaves a hole that stays until a compaction, asked for
// directly or by the compactor after its delay, moves the units above it down. A move takes engine
// time, so the tests step the clock between the call and the check, and some pop, deactivate or
// destroy while a move is under way. Slots no longer needed return to the slot pool.
TEST_F(StackFixture, PushAndPopByKeyAndFromTheTopWithCountsPerKey) {
    int pushes = 0, pops = 0;
    auto a = stack->OnPushAsObservable().Subscribe([&](const Unit&) { ++pushes; });
    auto b = stack->OnPopAsObservable().Subscribe([&](const Unit&) { ++pops; });
    Push("A");
    Push("B");
    Push("A");
    Push("C");
    EXPECT_EQ(pushes, 4);
    EXPECT_EQ(stack->Count(), 4);
    EXPECT_EQ(stack->CountOf("A"), 2);
    EXPECT_EQ(stack->CountOf("C"), 1);
    EXPECT_EQ(stack->GetItems(), (Vec{"A", "B", "A", "C"}));

    ItemPopResult result;
    ASSERT_TRUE(stack->TryPop("A", result));
    EXPECT_EQ(Layout(), (Vec{"A", "B", "-", "C"})) << "equal keys: the one pushed last goes";
    // The later A sat in slot 2. Layers are 1 high, so its centre is at 2 + 0.5 = 2.5, and the
    // carrier stands at x 10.
    ExpectNear(result.Position, {10, 2.5f, 0}, "the popped item's world position");

    std::string key;
    ASSERT_TRUE(stack->TryPopFirst(key, result));
    EXPECT_EQ(key, "C");
    EXPECT_EQ(Layout(), (Vec{"A", "B"})) << "popping the top drops its slot and the empty one below at once";
    EXPECT_EQ(pops, 2);

    EXPECT_FALSE(stack->TryPop("C", result));
    // The result still held the position of the last popped unit, so this also shows that a miss
    // overwrites it.
    ExpectNear(result.Position, {0, 0, 0}, "a miss");
    EXPECT_EQ(result.Rotation, Quaternion(0, 0, 0, 0)) << "a miss gives an all-zero rotation";
    EXPECT_EQ(pops, 2) << "a miss emits nothing";
    EXPECT_THROW(ItemsStackExtension::Pop(*stack, std::string("C")), InvalidOperation);

    ItemsStackExtension::Clear(*stack);
    // A and B were left, so clearing emits one pop for each and the count goes from 2 to 4.
    EXPECT_EQ(pops, 4);
    EXPECT_FALSE(stack->TryPopFirst(key, result));
    EXPECT_EQ(key, "");
    EXPECT_THROW(ItemsStackExtension::PopFirst(*stack), InvalidOperation);
}

TEST_F(StackFixture, AHoleBelowTheTopStaysUntilCompactedAndNewUnitsGoAboveTheTop) {
    Push("A");
    Push("B");
    Push("C");
    ItemPopResult result;
    stack->TryPop("B", result);
    EXPECT_EQ(stack->Count(), 2);
    EXPECT_EQ(Layout(), (Vec{"A", "-", "C"}));
    // C stays in slot 2, whose centre is at 2.5. A top worked out from the count of two units
    // would give 1.5.
    ExpectNear(stack->GetTopPosition(), {10, 2.5f, 0}, "the top slot still counts after a pop below it");
    // The new unit goes to slot 3 even though slot 1 is empty and already held a B; a push does
    // not fill holes.
    Push("B");
    EXPECT_EQ(Layout(), (Vec{"A", "-", "C", "B"}));
}

TEST_F(StackFixture, TheCompactorClosesHolesAfterTheThrottleDelay) {
    auto& compactor = carrier->AddComponent<ItemStackCompactor>();
    SetField(compactor, "Stack", Handle<ItemsStackBase>(stack));
    SetField(compactor, "CompactionDelay", 0.5f);
    engine.Step(Dt); // the compactor starts
    for (const char* k : {"A", "B", "C", "A", "C"}) Push(k);
    ItemPopResult result;
    stack->TryPop("B", result);
    RunFor(0.25);
    stack->TryPop("A", result); // the second A, index 3: the throttle restarts
    EXPECT_EQ(Layout(), (Vec{"A", "-", "C", "-", "C"}));
    // This brings the clock to about 0.7 after the first pop and 0.45 after the second. A delay
    // counted from the first pop would have ended at 0.5; counted from the second it ends at 0.75.
    RunFor(0.45);
    EXPECT_EQ(Layout(), (Vec{"A", "-", "C", "-", "C"})) << "not before the delay has passed without a pop";
    EXPECT_FALSE(stack->IsCompactionRunning());
    // Long enough for the rest of the delay and for both moves at 0.1 each: C from slot 2 to 1,
    // then C from slot 4 to 2.
    RunFor(1.0);
    EXPECT_EQ(Layout(), (Vec{"A", "C", "C"}));
    EXPECT_FALSE(stack->IsCompactionRunning());
    for (int i = 0; i < 3; ++i) {
        // The layout only shows the order of the slots; this checks that each one also stands
        // where its new index puts it.
        ExpectNear(stack->Slots()[i].LocalPosition(), shape->CalculateTargetSlotLocalPosition(i), "a moved slot");
    }
    EXPECT_EQ(slots->FreeCount(), 2) << "the two empty slots went back to the pool";
}

TEST_F(StackFixture, CompactingAStackWithoutHolesEndsAtOnceAndASecondCallIsIgnored) {
    Push("A");
    stack->Compact();
    // No engine step lies between the call and this check, so with no hole to close the flag must
    // be down when Compact returns.
    EXPECT_FALSE(stack->IsCompactionRunning());
    Push("B");
    Push("C");
    ItemPopResult result;
    stack->TryPop("A", result);
    stack->Compact();
    EXPECT_TRUE(stack->IsCompactionRunning());
    // Called while B is still on its way down. The run that follows has time for both moves, B to
    // slot 0 and C to slot 1.
    stack->Compact();
    RunFor(0.5);
    EXPECT_EQ(Layout(), (Vec{"B", "C"}));
}

TEST_F(StackFixture, ACancelledCompactionClearsItsFlag) {
    Push("A");
    Push("B");
    ItemPopResult result;
    stack->TryPop("A", result);
    stack->Compact();
    ASSERT_TRUE(stack->IsCompactionRunning());
    carrier->SetActive(false);
    // The flag is read without a step in between, so the cancellation has to clear it during
    // SetActive itself.
    EXPECT_FALSE(stack->IsCompactionRunning()) << "deactivating the stack cancels the compaction and clears the flag";
    // Three times the length of one move, so a move that had survived the cancellation would have
    // finished by now.
    RunFor(0.3);
    EXPECT_EQ(Layout(), (Vec{"-", "B"})) << "the cancelled move did not exchange the slots";
    carrier->SetActive(true);
    stack->Compact();
    RunFor(0.3);
    EXPECT_EQ(Layout(), (Vec{"B"})) << "a later compaction starts afresh";
}

TEST_F(StackFixture, PoppingTheMovingUnitSkipsTheExchangeAndTheCompactionCarriesOn) {
    for (const char* k : {"A", "B", "C"}) Push(k);
    ItemPopResult result;
    stack->TryPop("A", result);
    stack->Compact();
    // One step is about 0.03 of the 0.1 a move takes, so B is part of the way down when it is
    // popped.
    engine.Step(Dt);
    stack->TryPop("B", result); // B's slot was moving down into A's
    RunFor(0.6);
    EXPECT_EQ(Layout(), (Vec{"C"}));
    EXPECT_FALSE(stack->IsCompactionRunning());
}

TEST_F(StackFixture, DestroyingTheStackDuringACompactionIsSafe) {
    Push("A");
    Push("B");
    ItemPopResult result;
    stack->TryPop("A", result);
    stack->Compact();
    engine.Destroy(*carrier);
    // Steps past the end of the move, so anything still running would have to cope with the
    // destroyed carrier. The stack pointer must not be used from here on; the test passes by
    // getting through these steps.
    RunFor(0.3);
    SUCCEED();
}

TEST_F(StackFixture, APushWithAnUnknownKeyFailsBeforeTheStackChanges) {
    Push("A");
    EXPECT_ANY_THROW(Push("Z"));
    EXPECT_EQ(stack->Count(), 1);
    // A slot taken before the key was looked up would show here as a second slot without a unit.
    EXPECT_EQ(stack->Slots().size(), 1u);
}

TEST_F(StackFixture, OnceThePoolObjectIsGonePushesAndPopsFailAndTheStackKeepsItsUnits) {
    Push("A");
    Push("B");
    // Only the items' pool goes; the slot pool and the stack stay alive.
    engine.Destroy(pool->GetGameObject());
    engine.Step(Dt);
    ItemPopResult result;
    std::string key;
    // The pool has to be checked before the unit is taken out. Otherwise A would have left the
    // stack with no pool to go back to.
    EXPECT_THROW(stack->TryPop("A", result), ObjectDisposed);
    EXPECT_THROW(stack->TryPopFirst(key, result), ObjectDisposed);
    EXPECT_THROW(Push("C"), ObjectDisposed);
    EXPECT_EQ(Layout(), (Vec{"A", "B"})) << "nothing was lost from the stack";
    EXPECT_NE(stack->Units().back().Item.Get(), nullptr) << "the items still hang in their slots";
}

TEST_F(StackFixture, TheSlotPoolNumbersNewSlotsAndReusesTheLastReturnedFirst) {
    ItemsStackSlot s0 = slots->Pop();
    ItemsStackSlot s1 = slots->Pop();
    EXPECT_EQ(s0.Object()->Name(), "Slot_00");
    EXPECT_EQ(s1.Object()->Name(), "Slot_01");
    slots->Push(s0);
    // Slot_01 is returned last, so it comes out first and Slot_00 after it.
    slots->Push(s1);
    EXPECT_EQ(&s1.Transform().Parent()->GetGameObject(), &slots->GetGameObject());
    EXPECT_EQ(slots->Pop(), s1);
    EXPECT_EQ(slots->Pop(), s0);
    EXPECT_EQ(s0.Transform().Parent(), nullptr);
    // Both returned slots are out again, so a new one is made and the numbering goes on from the
    // two created before.
    EXPECT_EQ(slots->Pop().Object()->Name(), "Slot_02");
}

TEST_F(StackFixture, TheTopPositionOfAnEmptyStackIsTheUnitsParent) {
    units->GetTransform().SetLocalPosition({0, 3, 0});
    // The units' parent is 3 above a carrier at x 10. No half layer is added, as there is no slot
    // yet.
    ExpectNear(stack->GetTopPosition(), {10, 3, 0}, "empty stack");
}

} // namespace
} // namespace StackTests
