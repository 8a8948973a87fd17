/*
 * Plays sequences of tweens, intervals and callbacks frame by frame and compares the tracked
 * values and a log of callback names with hand-worked times. A sequence is built first and then
 * stepped by the engine, since it refuses additions once it has started. The nested tweens write
 * to the fixture's floats, so a value read after a given number of frames shows which part of the
 * timeline has played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/tween/TweenFixture.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

class SequenceTest : public TweenTest {
protected:
    // A linear tween of one of the values below, 0 to `to`.
    std::shared_ptr<Tweener> Track(float& value, float to, float duration) {
        auto t = Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration);
        // The checks read plain fractions of the duration, such as 0.25 after 8 of 32 frames,
        // which hold only for a linear ease.
        t->SetEase(Ease::Linear);
        return t;
    }
    float a = 0, b = 0, c = 0;
    std::vector<std::string> log;
};

} // namespace

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    auto s = Tweens::MakeSequence();
    s->Append(Track(a, 1, 1.0f));            // [0, 1]
    s->Join(Track(b, 1, 0.5f));              // [0, 0.5] with the last placed
    s->Insert(0.25f, Track(c, 1, 0.5f));     // [0.25, 0.75]
    // The interval starts at the end of the longest part so far, which is a at 1 s and not c at
    // 0.75 s, so the length becomes 1.5 s.
    s->AppendInterval(0.5f);                 // to 1.5
    s->AppendCallback([&] { log.push_back("end"); });
    s->InsertCallback(-2.0f, [&] { log.push_back("start"); }); // clamped to 0
    s->OnComplete([&] { log.push_back("complete"); });
    EXPECT_FLOAT_EQ(s->Duration(), 1.5f);

    struct Check {
        int Frame;
        float A, B, C;
    };
    const Check checks[] = {
        {8, 0.25f, 0.5f, 0.0f},    // 0.25 s: c starts now
        {16, 0.5f, 1.0f, 0.5f},    // 0.5 s: b done
        {24, 0.75f, 1.0f, 1.0f},   // 0.75 s: c done
        {32, 1.0f, 1.0f, 1.0f},    // 1 s: a done, the interval runs
    };
    int frame = 0;
    for (const auto& k : checks) {
        // Check frames count from the start, so each pass steps just the difference from the
        // previous check.
        Frames(k.Frame - frame);
        frame = k.Frame;
        EXPECT_FLOAT_EQ(a, k.A) << "a at frame " << k.Frame;
        EXPECT_FLOAT_EQ(b, k.B) << "b at frame " << k.Frame;
        EXPECT_FLOAT_EQ(c, k.C) << "c at frame " << k.Frame;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_TRUE(s->IsActive()) << "the interval keeps it going";
    // Frame 48 is 1.5 s. The callback placed at the very end still runs, and it runs before the
    // completion callback.
    Frames(16);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end", "complete"}));
    EXPECT_TRUE(s->IsCompleted());
}

TEST_F(SequenceTest, NestedTweensBeginWhenReachedAndCompleteWhenPassed) {
    int firstDone = 0;
    auto first = Track(a, 1, 0.25f);
    first->OnComplete([&] { ++firstDone; });
    // The second reads its start when reached, so a relative end adds to the first's.
    auto second = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 2, 0.25f);
    // The start is read as 1, where the first tween left the value, so the relative end is 1 + 2 =
    // 3. Had it been read at creation, the end would be 2.
    second->SetEase(Ease::Linear).SetRelative();
    auto s = Tweens::MakeSequence();
    s->Append(first).Append(second);
    EXPECT_EQ(Runner().ActiveCount(), 1u) << "nested tweens are run by their sequence";
    Frames(8);
    EXPECT_EQ(firstDone, 1);
    Frames(8);
    EXPECT_FLOAT_EQ(a, 3);
    EXPECT_TRUE(second->IsCompleted());
}

TEST_F(SequenceTest, OneLargeStepStillRunsEveryCallbackAndEnd) {
    auto s = Tweens::MakeSequence();
    s->Append(Track(a, 1, 0.25f));
    s->AppendCallback([&] { log.push_back("mid"); });
    s->Append(Track(b, 1, 0.25f));
    s->AppendCallback([&] { log.push_back("end"); });
    // One step of 3 s passes the whole 0.5 s timeline. Both callbacks must run in timeline order
    // and both tweens must land on their exact ends.
    engine.Step(3.0);
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "end"}));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(s->IsCompleted());
}

TEST_F(SequenceTest, LoopsRepeatCallbacksAndYoyoPlaysBackward) {
    auto s = Tweens::MakeSequence();
    s->Append(Track(a, 1, 0.5f));
    s->AppendCallback([&] { log.push_back("tick"); });
    // Each cycle is 16 frames: up to 1, back to 0, up to 1 again. The callback sits at the turning
    // point between the first two cycles, yet counts once for each of them.
    s->SetLoops(3, LoopType::Yoyo);
    Frames(16);
    EXPECT_EQ(a, 1);
    Frames(8);
    EXPECT_FLOAT_EQ(a, 0.5f) << "second cycle runs backward";
    Frames(8);
    EXPECT_EQ(a, 0);
    Frames(16);
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(s->IsCompleted());
    EXPECT_EQ(log.size(), 3u) << "the callback runs once per cycle";

    log.clear();
    auto endless = Tweens::MakeSequence();
    endless->AppendInterval(0.25f).AppendCallback([&] { log.push_back("tick"); }).SetLoops(-1);
    // 32 frames are 1 s, or four cycles of 0.25 s.
    Frames(32);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_TRUE(endless->IsActive());
    endless->Kill();
}

TEST_F(SequenceTest, KillingTheSequenceKillsOnlyUnfinishedNestedTweens) {
    int doneCompleted = 0, doneKilled = 0, pendingKilled = 0;
    auto done = Track(a, 1, 0.25f);
    done->OnComplete([&] { ++doneCompleted; }).OnKill([&] { ++doneKilled; });
    auto pending = Track(b, 1, 1.0f);
    pending->OnKill([&] { ++pendingKilled; });
    auto s = Tweens::MakeSequence();
    s->Append(done).Append(pending);
    // At 0.5 s the first tween has been complete for 0.25 s and the second is 0.25 s into its 1 s,
    // so the kill reaches just the second.
    Frames(16);
    s->Kill();
    EXPECT_EQ(doneCompleted, 1);
    EXPECT_EQ(doneKilled, 0);
    EXPECT_EQ(pendingKilled, 1);
}

TEST_F(SequenceTest, TargetIsTheFirstTweensUnlessSetAndKillByTargetFindsIt) {
    auto& box = Spawn("Box");
    auto s = Tweens::MakeSequence();
    s->Append(Tweens::LocalMoveX(box.GetTransform(), 1, 1)).Join(Tweens::Scale(box.GetTransform(), 2.0f, 1));
    EXPECT_EQ(s->Target(), &box.GetTransform());
    EXPECT_TRUE(Tweens::IsTweening(&box.GetTransform()));
    // The count is 1 because the sequence is what gets killed; its two nested tweens are not
    // counted separately.
    EXPECT_EQ(Tweens::Kill(&box.GetTransform()), 1);
    EXPECT_TRUE(s->IsKilled());

    int owner = 0;
    auto own = Tweens::MakeSequence();
    // Set before the first append, which would otherwise give the sequence the transform as its
    // target.
    own->SetTarget(&owner);
    own->Append(Tweens::LocalMoveX(box.GetTransform(), 1, 1));
    EXPECT_EQ(own->Target(), &owner) << "a set target is kept";
    own->Kill();
}

TEST_F(SequenceTest, RefusesChangesOnceStartedAndForeignTweens) {
    auto s = Tweens::MakeSequence();
    auto t = Track(a, 1, 1.0f);
    s->Append(t);
    auto other = Tweens::MakeSequence();
    EXPECT_THROW(other->Append(t), InvalidOperation) << "already nested";
    EXPECT_THROW(other->Append(other), InvalidOperation);
    EXPECT_THROW(other->Append(nullptr), ArgumentNull);
    // One frame is enough to start the sequence, after which its timeline is closed to additions.
    Frames(1);
    EXPECT_THROW(s->Append(Track(b, 1, 1.0f)), InvalidOperation) << "already playing";
    s->Kill();
    other->Kill();
}
