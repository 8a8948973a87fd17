/*
 * Runs coroutines that wait on a tween and checks when and how each one resumes. A helper
 * coroutine starts as soon as it is called and runs up to its await; the test then steps the
 * engine, destroys an object or cancels a token, and reads the returned task. Counters and flags
 * on the heap, shared with the coroutine, show whether the code past the await ran.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/platform/tween/TweenFixture.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"

using namespace Brackwell::Platform;
using namespace Brackwell::Platform::Testing;

namespace {

class AwaitTest : public TweenTest {
protected:
    std::shared_ptr<Tweener> Track(float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1, duration);
    }
    float value = 0;
};

// Parameters are taken by value because they are copied into the coroutine frame; a reference
// could dangle once the call has suspended and returned.
Task<int> AwaitThenCount(std::shared_ptr<Tween> tween, CancellationToken token, std::shared_ptr<int> after) {
    co_await tween->AwaitCompletionAsync(token);
    // Reached only if the await returns normally. A cancelled wait leaves the coroutine here, so
    // the count stays 0.
    ++*after;
    co_return *after;
}

Task<> AwaitThenRead(std::shared_ptr<Tween> tween, std::shared_ptr<bool> flag, std::shared_ptr<bool> seen) {
    co_await tween->AwaitCompletionAsync();
    *seen = *flag;
}

} // namespace

TEST_F(AwaitTest, EndsOnCompleteAfterTheCompleteCallback) {
    auto t = Track(0.5f);
    auto completeRan = std::make_shared<bool>(false);
    auto seen = std::make_shared<bool>(false);
    t->OnComplete([completeRan] { *completeRan = true; });
    auto task = AwaitThenRead(t, completeRan, seen);
    EXPECT_FALSE(task.IsCompleted());
    // 0.5 s is 16 frames of 1/32 s: 15 frames reach 0.46875 s, and the next one ends the tween.
    Frames(15);
    EXPECT_FALSE(task.IsCompleted());
    Frames(1);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(*seen) << "the awaiter resumes after the complete callback";
}

TEST_F(AwaitTest, AKilledTweenEndsTheWaitToo) {
    auto& box = Spawn("Box");
    auto t = Tweens::Move(box.GetTransform(), {1, 0, 0}, 5.0f);
    t->SetLink(box);
    auto after = std::make_shared<int>(0);
    auto task = AwaitThenCount(t, {}, after);
    Frames(2);
    Destroy(box);
    Frames(1);
    ASSERT_TRUE(task.IsCompleted()) << "a waiter on a tween killed with its object must not hang";
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << "a kill counts as the end, not a failure";
    EXPECT_EQ(*after, 1);
}

TEST_F(AwaitTest, AlreadyEndedTweenDoesNotSuspend) {
    auto t = Track(0.0f);
    Frames(1);
    auto after = std::make_shared<int>(0);
    auto task = AwaitThenCount(t, {}, after);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(AwaitTest, CancellingTheWaitKillsTheTween) {
    auto t = Track(5.0f);
    int killed = 0;
    t->OnKill([&] { ++killed; });
    CancellationTokenSource cts;
    auto after = std::make_shared<int>(0);
    auto task = AwaitThenCount(t, cts.Token(), after);
    Frames(2);
    // Cancelling resumes the waiter inside this call, so the task has ended without another frame.
    cts.Cancel();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(t->IsKilled());
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(*after, 0);

    // A token cancelled beforehand fails at once and leaves the tween alone.
    auto other = Track(5.0f);
    auto early = AwaitThenCount(other, cts.Token(), after);
    EXPECT_TRUE(early.IsCanceled());
    EXPECT_TRUE(other->IsActive());
    other->Kill();
}

TEST_F(AwaitTest, TweensStillRunningWhenTheEngineGoesAreKilledSoWaitersHear) {
    auto after = std::make_shared<int>(0);
    // Declared outside the block so that the task can be read after the second engine is gone. The
    // tween lasts 10 s and gets two frames, so it cannot complete by itself.
    Task<int> task;
    bool killed = false;
    {
        Engine second;
        auto t = Tweens::To([this] { return value; }, [this](float v) { value = v; }, 1, 10.0f);
        t->OnKill([&] { killed = true; });
        task = AwaitThenCount(t, {}, after);
        second.RunFrames(2, Dt);
    }
    EXPECT_TRUE(killed);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}
