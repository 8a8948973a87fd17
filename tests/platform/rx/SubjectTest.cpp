/*
 * Pushes values by hand through subjects, a property and a hand-made source, and checks which
 * observers hear them, in what order and until when. The tests subscribe lambdas that record into
 * local vectors or counters, emit, and compare the records at once, because emission is
 * synchronous. A subscription lives only as long as the Disposable that Subscribe returns, so the
 * tests keep it in a variable even where they never read it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rx/Observables.hpp"
#include "platform/rx/ReactiveProperty.hpp"
#include "platform/rx/Subject.hpp"

using namespace Brackwell::Platform;

TEST(Subject, ObserversAreToldInOrderOverASnapshot) {
    Subject<int> subject;
    std::vector<std::string> seen;
    Disposable late;
    Disposable second;
    // This callback changes the observer list in the middle of OnNext(1). The observer it adds has
    // to wait for the next value, and the one it disposes is skipped. So 1 gives only "a1", and 2
    // gives "a2" and then "late2".
    auto first = subject.Subscribe([&](int v) {
        seen.push_back("a" + std::to_string(v));
        if (v == 1) {
            late = subject.Subscribe([&](int x) { seen.push_back("late" + std::to_string(x)); });
            second.Dispose(); // not reached yet: skipped
        }
    });
    second = subject.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
    subject.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "a2", "late2"}));
}

TEST(Subject, ThrowingObserverStaysSubscribedAndTheErrorReachesTheEmitter) {
    Subject<int> subject;
    std::vector<int> before, after;
    auto a = subject.Subscribe([&](int v) { before.push_back(v); });
    auto b = subject.Subscribe([&](int v) {
        if (v == 1) throw std::runtime_error("bad");
    });
    auto c = subject.Subscribe([&](int v) { after.push_back(v); });
    // For 1, a is told, b throws and c is not reached. For 2 nothing throws, so c hears its first
    // value.
    EXPECT_THROW(subject.OnNext(1), std::runtime_error);
    subject.OnNext(2);
    EXPECT_EQ(before, (std::vector<int>{1, 2}));
    EXPECT_EQ(after, (std::vector<int>{2}));
    EXPECT_EQ(subject.ObserverCount(), 3u);
}

TEST(Subject, ErrorEndsTheStreamAndLaterSubscribersHearItAtOnce) {
    Subject<int> subject;
    std::vector<int> values;
    int errors = 0;
    auto sub = subject.Subscribe([&](int v) { values.push_back(v); }, [&](std::exception_ptr) { ++errors; });
    subject.OnNext(1);
    subject.OnError(std::make_exception_ptr(std::runtime_error("x")));
    // The stream has already ended, so neither call reaches the observer.
    subject.OnNext(2);
    subject.OnCompleted();
    EXPECT_EQ(values, (std::vector<int>{1}));
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(subject.HasObservers());

    auto later = subject.Subscribe([&](int) {}, [&](std::exception_ptr) { ++errors; });
    EXPECT_EQ(errors, 2);
    // Without an error callback the error is rethrown rather than lost.
    EXPECT_THROW((void)subject.Subscribe([](int) {}), std::runtime_error);
}

TEST(Subject, DroppingOrDisposingTheHandleUnsubscribes) {
    Subject<int> subject;
    int calls = 0;
    {
        // The temporary Where stream is gone after this statement; sub alone holds the chain until
        // the scope ends.
        auto sub = subject.Where([](int) { return true; }).Subscribe([&](int) { ++calls; });
        subject.OnNext(1);
        EXPECT_TRUE(subject.HasObservers());
    }
    subject.OnNext(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(subject.HasObservers()) << "dropping the handle ends the whole chain";
}

TEST(Subject, DisposingTheChainFromInsideOnNextStopsFurtherValues) {
    Subject<int> subject;
    std::vector<int> seen;
    // The callback needs the handle that Subscribe has yet to return, so both share a heap slot
    // that the assignment fills. Nothing may be emitted before that.
    auto holder = std::make_shared<Disposable>();
    *holder = subject.Select([](int v) { return v * 10; })
                  .Where([](int v) { return v > 0; })
                  .Subscribe([&, holder](int v) {
                      seen.push_back(v);
                      holder->Dispose(); // tears down every sink while they are on the stack
                  });
    auto other = subject.Subscribe([&](int v) { seen.push_back(-v); });
    subject.OnNext(1);
    subject.OnNext(2);
    // The chain turns 1 into 10 and then disposes itself, while other still hears the same 1 as
    // -1. By the time 2 comes, only other is left.
    EXPECT_EQ(seen, (std::vector<int>{10, -1, -2}));
    EXPECT_EQ(subject.ObserverCount(), 1u);
    holder.reset();
}

TEST(Subject, TakeFirstFedDuringSubscribeDisposesUpstreamWhenSubscribeReturns) {
    ReactiveProperty<int> property(5);
    std::vector<int> seen;
    bool completed = false;
    // The property emits its current 5 inside Subscribe, so First completes before it has an
    // upstream handle to dispose.
    auto sub = property.First().Subscribe([&](int v) { seen.push_back(v); }, {}, [&] { completed = true; });
    EXPECT_EQ(seen, (std::vector<int>{5}));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(property.HasObservers());

    // A hand-made source that emits inside Subscribe and reports when it is released.
    bool released = false;
    auto source = Observable<int>::Create([&](std::shared_ptr<IObserver<int>> o) {
        o->OnNext(1);
        // No handle has been returned yet, so Take(1) cannot stop the source here and has to drop
        // the 2 itself.
        o->OnNext(2);
        return Disposable::Create([&] { released = true; });
    });
    seen.clear();
    auto taken = source.Take(1).Subscribe([&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_TRUE(released) << "upstream is disposed as soon as its Subscribe returns";
}

TEST(Subject, UnitSubjectAndAsObservable) {
    Subject<Unit> subject;
    int calls = 0;
    Observable<Unit> view = subject.AsObservable();
    auto sub = view.Subscribe([&](Unit) { ++calls; });
    subject.OnNext();
    subject.OnNext(Unit{});
    EXPECT_EQ(calls, 2);
    // A default-made Observable has no source to subscribe to.
    EXPECT_THROW((void)Observable<int>().Subscribe([](int) {}), InvalidOperation);
}
