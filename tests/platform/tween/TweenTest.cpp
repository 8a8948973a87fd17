/*
 * Checks single tweens from creation to their end: when the start value is read, how delay and
 * loops shape the value, and which ending callback runs. Most tests create a tween through the
 * static factories, step the fixture's engine by whole frames and compare the result with a value
 * worked out from the frame count. The runner inside the engine advances the tweens, so a test
 * need not keep the returned handle. The last test builds its own engines to follow a runner
 * through teardown and replacement.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/platform/tween/TweenFixture.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Transform.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

// Counts each ending callback separately, so a test can tell a missing call from a repeated one.
struct Outcome {
    int Completed = 0;
    int Killed = 0;
};

// The callbacks hold a reference to the counters, so the outcome must stay alive until the tween
// has ended.
void Watch(Tween& t, Outcome& o) {
    t.OnComplete([&o] { ++o.Completed; });
    t.OnKill([&o] { ++o.Killed; });
}

class FakeAlpha : public IAlphaTarget {
public:
    float Alpha() const override { return _alpha; }
    void SetAlpha(float a) override { _alpha = a; }

private:
    // Starts opaque at 1, so a fade to 0 has a visible distance to cover.
    float _alpha = 1;
};

} // namespace

TEST_F(TweenTest, StartValueIsReadAtTheFirstUpdateAndTheEndIsExact) {
    auto& box = Spawn("Box");
    auto t = Tweens::Move(box.GetTransform(), {4, 0, 0}, 1.0f);
    t->SetEase(Ease::Linear);
    box.GetTransform().SetPosition({2, 0, 0}); // moved after creation, before the first update
    // Half of the 1 s move from x 2 to 4 gives 3. A start read at creation would be 0 and give 2
    // instead.
    Frames(16);
    EXPECT_FLOAT_EQ(box.GetTransform().Position().x, 3.0f) << "halfway from where it was at the first update";
    Frames(16);
    // Compared exactly, unlike the halfway value: the last update must land on the end value
    // itself, without rounding left over from interpolation.
    EXPECT_EQ(box.GetTransform().Position(), Vector3(4, 0, 0));
    EXPECT_TRUE(t->IsCompleted());
    EXPECT_EQ(Runner().ActiveCount(), 0u);
}

TEST_F(TweenTest, KindsReachTheirEndValues) {
    auto& box = Spawn("Box");
    auto& tr = box.GetTransform();
    tr.SetLocalPosition({1, 2, 3});
    float value = 0;
    FakeAlpha alpha;
    // The returned handles are dropped here, so the tweens live on through the runner alone.
    Tweens::LocalMoveY(tr, 7, 0.5f);
    Tweens::Scale(tr, 2.0f, 0.5f);
    Tweens::Rotate(tr, Vector3(0, 90, 0), 0.5f);
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10, 0.5f);
    Tweens::Fade(alpha, 0, 0.5f);
    Frames(16);
    EXPECT_EQ(tr.LocalPosition(), Vector3(1, 7, 3)) << "a single axis leaves the others alone";
    EXPECT_EQ(tr.LocalScale(), Vector3(2));
    EXPECT_NEAR(Math::Angle(tr.Rotation(), Math::Euler(0, 90, 0)), 0, 0.01f);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_FLOAT_EQ(alpha.Alpha(), 0);
}

TEST_F(TweenTest, RelativeSpinBeyond360TurnsAllTheWayRound) {
    auto& spinner = Spawn("Spinner");
    auto& tr = spinner.GetTransform();
    // A full turn ends in the orientation it began with, so a tween that blended between the two
    // orientations would not move. This mode has to interpolate the angle itself.
    auto t = Tweens::LocalRotate(tr, Vector3(0, 0, 360), 1.0f, RotateMode::FastBeyond360);
    t->SetEase(Ease::Linear).SetRelative().SetLoops(-1);
    Frames(16);
    EXPECT_NEAR(Math::Angle(tr.LocalRotation(), Math::Euler(0, 0, 180)), 0, 0.05f) << "half a turn at half time";
    // 56 frames in total are 1.75 turns, well into the second loop, so the tween has outlived its
    // first cycle.
    Frames(40);
    EXPECT_TRUE(t->IsActive()) << "endless";
    // An endless tween has no last cycle to jump to; completing it goes to the end of a turn, 360
    // degrees, which equals the identity rotation.
    t->Complete();
    EXPECT_TRUE(t->IsCompleted());
    EXPECT_NEAR(Math::Angle(tr.LocalRotation(), Math::Identity), 0, 0.05f) << "completes at the end of its turn";
}

TEST_F(TweenTest, CreatedBeforeThePhaseAdvancesThatFrameAndDuringItNextFrame) {
    float first = 0, second = 0;
    std::shared_ptr<Tweener> later;
    auto t = Tweens::To([&] { return first; }, [&](float v) { first = v; }, 1, 0.0f);
    // The callback runs while the runner is updating, so the new tween is added in the middle of
    // the phase. Were it picked up in the same pass, its zero length would finish it at once and
    // second would already be 1.
    t->OnComplete([&] { later = Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1, 0.0f); });
    Frames(1);
    EXPECT_EQ(first, 1) << "a zero-length tween completes at its first update";
    ASSERT_TRUE(later);
    EXPECT_EQ(second, 0) << "a tween made inside the tween phase waits for the next frame";
    Frames(1);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenTest, DelayAndLoops) {
    struct Case {
        const char* Name;
        int Loops;
        LoopType Type;
        int Frames; // of 1/32 s after a 0.25 s delay
        float Expected;
    };
    // A cycle is 16 frames. For example, 24 frames are 1.5 cycles: restart is halfway up again and
    // yoyo halfway down, both at 0.5. The last case runs 8 frames past its end at 32 and must hold
    // the final value.
    const Case cases[] = {
        {"first cycle", 2, LoopType::Restart, 8, 0.5f},
        {"restart begins again", 2, LoopType::Restart, 24, 0.5f},
        {"yoyo comes back", 2, LoopType::Yoyo, 24, 0.5f},
        {"yoyo ends at the start", 2, LoopType::Yoyo, 32, 0.0f},
        {"three yoyo cycles end at the end", 3, LoopType::Yoyo, 48, 1.0f},
        {"restart ends at the end", 2, LoopType::Restart, 40, 1.0f},
    };
    for (const auto& c : cases) {
        float v = 0;
        auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 0.5f);
        t->SetEase(Ease::Linear).SetDelay(0.25f).SetLoops(c.Loops, c.Type);
        // The 8 frames use up exactly the 0.25 s delay, so the frames that follow count from the
        // start of the first cycle.
        Frames(8);
        EXPECT_EQ(v, 0) << c.Name << ": nothing moves during the delay";
        Frames(c.Frames);
        EXPECT_FLOAT_EQ(v, c.Expected) << c.Name;
        // Some cases are still running here, and the tween writes to a variable that dies with
        // this pass of the loop, so it has to end first.
        t->Kill();
    }
}

TEST_F(TweenTest, ExactlyOneOfCompleteAndKillRuns) {
    auto& box = Spawn("Box");
    Outcome completed, killed, killedComplete;
    auto a = Tweens::Scale(box.GetTransform(), 2.0f, 0.25f);
    Watch(*a, completed);
    auto b = Tweens::Scale(box.GetTransform(), 2.0f, 0.25f);
    Watch(*b, killed);
    auto c = Tweens::Scale(box.GetTransform(), 3.0f, 0.25f);
    Watch(*c, killedComplete);
    b->Kill();
    // Jumps to the end before any frame has run and counts as a completion, so the kill callback
    // stays silent.
    c->Kill(true);
    EXPECT_EQ(box.GetTransform().LocalScale(), Vector3(3)) << "kill with complete jumps to the end";
    Frames(16);
    // The remaining calls hit tweens that have already ended, the first by completing at frame 8.
    // They must do nothing, or a count below would be off.
    a->Kill();
    b->Kill();
    a->Complete();
    EXPECT_EQ(completed.Completed, 1);
    EXPECT_EQ(completed.Killed, 0) << "a completed tween is not killed afterwards";
    EXPECT_EQ(killed.Killed, 1);
    EXPECT_EQ(killed.Completed, 0);
    EXPECT_EQ(killedComplete.Completed, 1);
    EXPECT_EQ(killedComplete.Killed, 0);
}

TEST_F(TweenTest, KillByTargetAndIdAndIsTweening) {
    auto& a = Spawn("A");
    auto& b = Spawn("B");
    int owner = 0;
    Tweens::LocalMoveX(a.GetTransform(), 5, 1);
    Tweens::Scale(a.GetTransform(), 2.0f, 1);
    auto other = Tweens::LocalMoveX(b.GetTransform(), 5, 1);
    auto byId = Tweens::LocalMoveY(b.GetTransform(), 5, 1);
    // This tween and the one before it share a target, so an id is what lets one be killed without
    // the other.
    byId->SetId(&owner);
    EXPECT_TRUE(Tweens::IsTweening(&a.GetTransform()));
    // The move and the scale both target this transform, which makes two.
    EXPECT_EQ(Tweens::Kill(&a.GetTransform()), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a.GetTransform()));
    EXPECT_EQ(Tweens::KillById(TweenId{static_cast<const void*>(&owner)}), 1);
    EXPECT_TRUE(byId->IsKilled());
    EXPECT_TRUE(other->IsActive()) << "other targets and ids are left alone";
    EXPECT_EQ(Tweens::KillById(TweenId{std::string("nothing")}), 0);
    EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

TEST_F(TweenTest, LinkedTweenDiesInTheDestructionBatchAndTouchesNothingAfter) {
    auto& box = Spawn("Box");
    Outcome o;
    float v = 0;
    auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 1.0f);
    t->SetEase(Ease::Linear).SetLink(box);
    Watch(*t, o);
    Frames(8);
    // Destruction is deferred to the end of the frame, so the link has nothing to react to yet.
    Destroy(box);
    EXPECT_TRUE(t->IsActive()) << "the object lives until the end of the frame";
    Frames(1);
    EXPECT_TRUE(t->IsKilled());
    EXPECT_EQ(o.Killed, 1);
    // Taken after the frame in which the object goes, because the value may still have moved
    // during that frame. From here on it must not change.
    const float frozen = v;
    Frames(8);
    EXPECT_EQ(v, frozen);
}

TEST_F(TweenTest, UnlinkedTransformTweenEndsWhenItsObjectIsFreed) {
    auto& box = Spawn("Box");
    Outcome o;
    // No link is set, so the tween has to notice by itself that its transform is gone; otherwise
    // it would stay active and its waiters would hang.
    auto t = Tweens::Move(box.GetTransform(), {1, 1, 1}, 1.0f);
    Watch(*t, o);
    Frames(2);
    Destroy(box);
    Frames(2);
    EXPECT_TRUE(t->IsKilled()) << "a tween of a freed object must still end";
    EXPECT_EQ(o.Killed, 1);
}

TEST_F(TweenTest, PauseOnDisableLinkResumesOnEnable) {
    auto& box = Spawn("Box");
    float v = 0;
    auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 1.0f);
    t->SetEase(Ease::Linear).SetLink(box, LinkBehaviour::PauseOnDisableResumeOnEnable);
    Frames(8);
    box.SetActive(false);
    // Eight frames pass without progress. Resuming continues from 0.25 and does not catch up the
    // lost time, so eight more frames give 0.5.
    Frames(8);
    EXPECT_FLOAT_EQ(v, 0.25f) << "paused while inactive";
    box.SetActive(true);
    Frames(8);
    EXPECT_FLOAT_EQ(v, 0.5f);
    Destroy(box);
    Frames(1);
    EXPECT_TRUE(t->IsKilled()) << "still killed with its object";
}

TEST_F(TweenTest, TestSwitchCompletesEveryTweenAtItsNextUpdate) {
    auto& box = Spawn("Box");
    Runner().SetCompleteInstantly(true);
    Outcome o;
    auto t = Tweens::Move(box.GetTransform(), {9, 0, 0}, 30.0f);
    // Played normally this would take 5 s of delay and three cycles of 30 s; the switch skips all
    // of it in one frame.
    t->SetDelay(5).SetLoops(3);
    Watch(*t, o);
    auto endless = Tweens::Scale(box.GetTransform(), 2.0f, 1.0f);
    endless->SetLoops(-1);
    EXPECT_EQ(o.Completed, 0) << "not inside the creating call";
    Frames(1);
    EXPECT_EQ(box.GetTransform().Position(), Vector3(9, 0, 0));
    EXPECT_EQ(o.Completed, 1);
    EXPECT_TRUE(endless->IsCompleted());
    Runner().SetCompleteInstantly(false);
}

TEST_F(TweenTest, PunchAndShakeReturnExactlyToTheStart) {
    auto& box = Spawn("Box");
    auto& tr = box.GetTransform();
    tr.SetLocalPosition({1, 1, 1});
    auto punch = Tweens::PunchScale(tr, Vector3(0.5f), 0.5f);
    punch->SetEase(Ease::Linear);
    Tweens::ShakePosition(tr, 0.5f, 2.0f, 10, 7);
    Frames(8);
    // Halfway through the punch the full 0.5 is added to the start scale of 1.
    EXPECT_NEAR(tr.LocalScale().x, 1.5f, 1e-4f) << "the punch peaks halfway";
    EXPECT_NE(tr.LocalPosition(), Vector3(1, 1, 1)) << "shaking";
    Frames(8);
    // Exact comparison: any residue left here would add up when effects are played repeatedly on
    // the same object.
    EXPECT_EQ(tr.LocalScale(), Vector3(1));
    EXPECT_EQ(tr.LocalPosition(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, CustomEvaluatorRereadsOnEveryUpdate) {
    float anchor = 10, out = 0;
    // The evaluator gets the position in the tween and works out the value itself, so it sees the
    // current anchor on each update: 10 * 0.5 = 5 at half time, then 20 * 1 = 20 at the end.
    auto t = Tweens::Custom(
        1.0f, nullptr, [&](Tweener& self, float position) { out = anchor * self.EasedAt(position); });
    t->SetEase(Ease::Linear);
    Frames(16);
    EXPECT_FLOAT_EQ(out, 5);
    anchor = 20; // the end moves while it plays
    Frames(16);
    EXPECT_FLOAT_EQ(out, 20);
}

TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndTheTweenStillEnds) {
    LogCapture capture;
    float v = 0;
    auto t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 0.0f);
    // Both callbacks throw. The exceptions must not escape the frame or keep the tween from being
    // marked complete.
    t->OnUpdate([] { throw InvalidOperation("update failed"); }).OnComplete([] {
        throw InvalidOperation("complete failed");
    });
    Frames(1);
    EXPECT_TRUE(t->IsCompleted());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "[Tween] InvalidOperation: complete failed"));
}

TEST_F(TweenTest, BadSettingsAreRefused) {
    float v = 0;
    auto get = [&] { return v; };
    auto set = [&](float x) { v = x; };
    EXPECT_THROW(Tweens::To(get, set, 1, -1.0f), ArgumentOutOfRange);
    EXPECT_THROW(Tweens::To(get, set, 1, std::nanf("")), ArgumentOutOfRange);
    EXPECT_THROW(Tweens::To(nullptr, set, 1, 1.0f), ArgumentNull);
    auto t = Tweens::To(get, set, 1, 1.0f);
    EXPECT_THROW(t->SetDelay(INFINITY), ArgumentOutOfRange);
    // Unlike an infinite delay, which throws, a negative one is accepted and stored as 0.
    t->SetDelay(-3);
    EXPECT_EQ(t->Delay(), 0) << "a negative delay counts as none";
}

TEST(TweenSystems, TheEngineMakesItsSchedulerAndRunnerAtConstructionAndEachEngineItsOwn) {
    // An optional lets the test destroy the engine and build another in the same storage.
    std::optional<Engine> engine;
    engine.emplace();
    EXPECT_TRUE(engine->HasSystem(FrameSystemSlot::Tasks));
    EXPECT_TRUE(engine->HasSystem(FrameSystemSlot::Tweens));
    // Made at construction, the runner's callback runs before one added after
    // it, however late the first tween starts.
    float value = 0;
    // Starts at a value the tween cannot produce, so a callback that did not run would show up.
    float seenInPhase = -1;
    auto after = engine->Loop().AddCallback(FramePhase::Tweens, "test", [&] { seenInPhase = value; });
    auto first = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1, 1.0f);
    first->SetEase(Ease::Linear);
    engine->Step(0.5);
    EXPECT_FLOAT_EQ(seenInPhase, 0.5f) << "the tween advanced before the later callback";
    // A weak pointer watches the runner without keeping it alive past its engine.
    std::weak_ptr<TweenRunner> firstRunner = engine->WeakSystem<TweenRunner>();

    // The callback is removed while the loop it belongs to still exists.
    after.Dispose();
    engine.reset();
    EXPECT_TRUE(firstRunner.expired()) << "the runner goes with its engine";
    EXPECT_FALSE(first->IsActive()) << "and kills what it was running";

    // Same storage, so the new engine and its loop have the old ones' addresses.
    engine.emplace();
    EXPECT_EQ(engine->System<TweenRunner>().ActiveCount(), 0u) << "a fresh runner, not the old one";
    auto second = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 0, 1.0f);
    // Exactly one: the new tween went to the new runner, and nothing was carried over from the old
    // one.
    EXPECT_EQ(engine->System<TweenRunner>().ActiveCount(), 1u);
    engine->Step(1.0);
    EXPECT_TRUE(second->IsCompleted());
    EXPECT_FLOAT_EQ(value, 0.0f);
}
