#include <gtest/gtest.h>

#include "tests/platform/tasks/TaskTestSupport.hpp"
#include "platform/core/Engine.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/Subject.hpp"
#include "platform/tasks/ObservableAwait.hpp"

using namespace Brackwell::Platform;
using Brackwell::Platform::Testing::TaskFixture;

using AwaitingStreams = TaskFixture;

TEST_F(AwaitingStreams, FirstAsyncTakesTheCurrentValueOfAPropertyAndUnsubscribes) {
    ReactiveProperty<int> prop(7);
    auto task = FirstAsync(prop.AsObservable());
    ASSERT_TRUE(task.IsCompleted()) << "a property's current value completes the wait at once";
    EXPECT_EQ(task.Result(), 7);
    EXPECT_FALSE(prop.HasObservers());
}

TEST_F(AwaitingStreams, FirstAsyncResumesInsideTheEmissionAndFailsOnEmptyCompletion) {
    Subject<int> subject;
    auto task = FirstAsync(subject.AsObservable());
    EXPECT_FALSE(task.IsCompleted());
    subject.OnNext(3);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 3);
    EXPECT_FALSE(subject.HasObservers());

    Subject<int> empty;
    auto failing = FirstAsync(empty.AsObservable());
    empty.OnCompleted();
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THROW(failing.Result(), InvalidOperation);
}

TEST_F(AwaitingStreams, AnyAsyncAnswersTrueOnAValueFalseOnEmptyAndStopsOnCancel) {
    Subject<int> withValue;
    auto yes = AnyAsync(withValue.AsObservable());
    withValue.OnNext(1);
    ASSERT_TRUE(yes.IsCompleted());
    EXPECT_TRUE(yes.Result());

    auto no = AnyAsync(Empty<int>());
    ASSERT_TRUE(no.IsCompleted());
    EXPECT_FALSE(no.Result());

    CancellationTokenSource cts;
    Subject<int> silent;
    auto canceled = AnyAsync(silent.AsObservable(), cts.Token());
    cts.Cancel();
    EXPECT_TRUE(canceled.IsCanceled());
    EXPECT_FALSE(silent.HasObservers()) << "cancellation must end the subscription";

    auto already = AnyAsync(silent.AsObservable(), cts.Token());
    EXPECT_TRUE(already.IsCanceled());
    EXPECT_FALSE(silent.HasObservers());
}

TEST(AwaitingSceneOperations, WaitAsyncEndsWhenTheLoadCompletesAndThrowsForAnUnknownScene) {
    LogCapture logs;
    Engine engine;
    engine.RegisterScene("Startup", [](Scene&) {});
    engine.RegisterScene("Level", [](Scene& scene) { scene.CreateObject("Root"); });
    auto load = WaitAsync(engine.LoadSceneAdditive("Level"));
    int frames = 0;
    while (!load.IsCompleted() && frames < 20) {
        engine.Step(1.0 / 30);
        ++frames;
    }
    EXPECT_TRUE(load.IsCompleted());
    EXPECT_GT(frames, 1) << "a load spreads over several frames";

    auto missing = WaitAsync(engine.LoadSceneAdditive("Nowhere"));
    for (int i = 0; i < 5 && !missing.IsCompleted(); ++i) engine.Step(1.0 / 30);
    ASSERT_TRUE(missing.IsFaulted());
    EXPECT_THROW(missing.Result(), InvalidOperation);
}
