/*
 * Checks the stream operators and the constant and event sources by feeding them from Subjects and
 * recording what comes out. A table covers the simple operators with one shared procedure, and
 * separate tests cover those where order, inner streams or several sources matter. Besides the
 * values, many tests ask HasObservers, because an operator that has finished or been disposed must
 * let go of its source.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rx/Observables.hpp"
#include "platform/rx/Subject.hpp"

using namespace Brackwell::Platform;

namespace {

// What one observer received. Error stays null until the stream fails, so it can be tested like a
// bool.
struct Recording {
    std::vector<int> Values;
    bool Completed = false;
    std::exception_ptr Error;
};

// The three callbacks refer to r, so the Recording has to outlive the subscription; the tests
// declare it first.
Disposable Record(const Observable<int>& source, Recording& r) {
    return source.Subscribe([&r](int v) { r.Values.push_back(v); }, [&r](std::exception_ptr e) { r.Error = e; },
                            [&r] { r.Completed = true; });
}

// One row of the operator table. Input is pushed after subscribing, CompleteSource says whether
// the source then completes, and ExpectCompleted says whether the result must have completed. The
// last two differ where an operator ends on its own, as First does, or is held open, as Merge with
// Never is.
struct OperatorCase {
    const char* Name;
    std::function<Observable<int>(const Observable<int>&)> Apply;
    std::vector<int> Input;
    bool CompleteSource;
    std::vector<int> Expected;
    bool ExpectCompleted;
};

} // namespace

TEST(Operators, FirstValuesCompletionAndUpstreamRelease) {
    // Some rows traced: Take(2) passes 1 and 2 and completes by itself, so 3 is lost. TakeWhile
    // ends at 3, and the 1 after it doesn't revive it. DistinctUntilChanged compares neighbours
    // only, so 1, 1, 2, 2, 1 gives 1, 2, 1. Pairwise needs two values before it emits, so 1, 2, 3
    // gives the pairs (1, 2) and (2, 3), written as 12 and 23.
    const std::vector<OperatorCase> cases = {
        {"Select", [](auto s) { return s.Select([](int v) { return v * 2; }); }, {1, 2}, true, {2, 4}, true},
        {"Where", [](auto s) { return s.Where([](int v) { return v % 2 == 1; }); }, {1, 2, 3}, false, {1, 3}, false},
        {"First", [](auto s) { return s.First(); }, {4, 5}, false, {4}, true},
        {"First(pred)", [](auto s) { return s.First([](int v) { return v > 4; }); }, {4, 5, 6}, false, {5}, true},
        {"Take(2)", [](auto s) { return s.Take(2); }, {1, 2, 3}, false, {1, 2}, true},
        {"Take(5) of fewer", [](auto s) { return s.Take(5); }, {1, 2}, true, {1, 2}, true},
        {"TakeWhile", [](auto s) { return s.TakeWhile([](int v) { return v < 3; }); }, {1, 2, 3, 1}, false, {1, 2}, true},
        {"Skip(2)", [](auto s) { return s.Skip(2); }, {1, 2, 3, 4}, true, {3, 4}, true},
        {"DistinctUntilChanged", [](auto s) { return s.DistinctUntilChanged(); }, {1, 1, 2, 2, 1}, false, {1, 2, 1}, false},
        {"Pairwise", [](auto s) { return s.Pairwise().Select([](const Pair<int>& p) { return p.Previous * 10 + p.Current; }); },
         {1, 2, 3}, false, {12, 23}, false},
        {"StartWith", [](auto s) { return s.StartWith(0); }, {1}, true, {0, 1}, true},
        {"AsUnit", [](auto s) { return s.AsUnit().Select([](Unit) { return 7; }); }, {1, 2}, false, {7, 7}, false},
        {"Do", [](auto s) { return s.Do([](int) {}); }, {1}, true, {1}, true},
        {"Finally", [](auto s) { return s.Finally([] {}); }, {1}, true, {1}, true},
        {"SelectMany Return", [](auto s) { return s.SelectMany([](int v) { return Return(v + 1); }); }, {1, 2}, true, {2, 3}, true},
        {"Switch Return", [](auto s) { return s.Select([](int v) { return Return(v); }).Switch(); }, {1, 2}, true, {1, 2}, true},
        {"Merge with Never", [](auto s) { return Merge(s, Never<int>()); }, {1}, true, {1}, false},
        {"TakeUntil Never", [](auto s) { return s.TakeUntil(Never<Unit>()); }, {1}, true, {1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Subject<int> source;
        Recording r;
        auto sub = Record(c.Apply(source), r);
        // Goes on pushing after an operator may have finished; such values must not show up in the
        // recording.
        for (int v : c.Input) source.OnNext(v);
        if (c.CompleteSource) source.OnCompleted();
        EXPECT_EQ(r.Values, c.Expected);
        EXPECT_EQ(r.Completed, c.ExpectCompleted);
        EXPECT_FALSE(r.Error);
        // Checked for completed results only. A row like Where without source completion is still
        // rightly subscribed at this point.
        if (c.ExpectCompleted) {
            EXPECT_FALSE(source.HasObservers()) << "a finished operator releases its source";
        }

        // Disposal before any value releases the source and silences the observer.
        Subject<int> second;
        Recording quiet;
        auto early = Record(c.Apply(second), quiet);
        early.Dispose();
        EXPECT_FALSE(second.HasObservers());
        second.OnNext(1);
        second.OnCompleted();
        // StartWith is excepted because it emits its 0 during Subscribe, before the handle can be
        // disposed.
        EXPECT_TRUE(quiet.Values.empty() || std::string(c.Name) == "StartWith");
        EXPECT_FALSE(quiet.Completed && std::string(c.Name) != "StartWith");
    }
}

TEST(Operators, ErrorsPassThroughAndEndTheSubscription) {
    Subject<int> source;
    Recording r;
    // Two operators in a row, so the error has to travel through both to reach the recording.
    auto sub = Record(source.Select([](int v) { return v; }).Where([](int) { return true; }), r);
    source.OnError(std::make_exception_ptr(std::runtime_error("e")));
    EXPECT_TRUE(r.Error);
    EXPECT_FALSE(source.HasObservers());
}

TEST(Operators, FirstOfAnEmptyStreamFailsAndTakeZeroNeverSubscribes) {
    Recording r;
    auto a = Record(Empty<int>().First(), r);
    // Empty completes while subscribing, so the error is already there. ASSERT is needed because
    // rethrowing a null exception_ptr is undefined.
    ASSERT_TRUE(r.Error);
    EXPECT_THROW(std::rethrow_exception(r.Error), InvalidOperation);

    Subject<int> source;
    Recording t;
    auto b = Record(source.Take(0), t);
    // Nothing was pushed: completion comes from subscribing alone.
    EXPECT_TRUE(t.Completed);
    EXPECT_FALSE(source.HasObservers());
}

TEST(Operators, TakeUntilCompletesOnTheOthersFirstValueAndReleasesBoth) {
    Subject<int> source;
    Subject<Unit> stop;
    Recording r;
    auto sub = Record(source.TakeUntil(stop.AsObservable()), r);
    source.OnNext(1);
    // A Unit stream carries no data, so the value may be left out. This one signal completes the
    // result, and the 2 pushed next is lost.
    stop.OnNext();
    source.OnNext(2);
    EXPECT_EQ(r.Values, (std::vector<int>{1}));
    EXPECT_TRUE(r.Completed);
    EXPECT_FALSE(source.HasObservers());
    EXPECT_FALSE(stop.HasObservers());
}

TEST(Operators, MergeSubscribesInArgumentOrderAndCompletesWhenAllHave) {
    std::vector<std::string> order;
    Subject<int> a, b;
    auto logged = [&](const char* name, const Observable<int>& s) {
        // Defer runs this lambda when it is subscribed to, which makes the moment of subscription
        // visible in the order list.
        return Defer([&order, name, s] {
            order.push_back(name);
            return s;
        });
    };
    Recording r;
    // Return emits its 9 while Merge is still subscribing, so 9 comes first although it is the
    // last argument. The pushes to b and a follow, which gives {9, 2, 1}.
    auto sub = Record(Merge(logged("a", a), logged("b", b), logged("ret", Return(9))), r);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "ret"}));
    b.OnNext(2);
    a.OnNext(1);
    a.OnCompleted();
    // Return and a have completed, but b is still open and keeps the merged stream open.
    EXPECT_FALSE(r.Completed);
    b.OnCompleted();
    EXPECT_EQ(r.Values, (std::vector<int>{9, 2, 1}));
    EXPECT_TRUE(r.Completed);

    Subject<int> c, d;
    auto disposed = Record(Merge(std::vector<Observable<int>>{c, d}), r);
    // The one handle has to release both sources.
    disposed.Dispose();
    EXPECT_FALSE(c.HasObservers() || d.HasObservers());
}

TEST(Operators, SelectManyRunsInnersSideBySideAndCompletesAfterAll) {
    Subject<int> outer;
    Subject<int> inner1, inner2;
    Recording r;
    // The value 1 opens inner1 and 2 opens inner2. Opening the second leaves the first running,
    // which is why 11 still arrives after 20.
    auto sub = Record(outer.SelectMany([&](int v) { return v == 1 ? inner1.AsObservable() : inner2.AsObservable(); }), r);
    outer.OnNext(1);
    outer.OnNext(2);
    inner1.OnNext(10);
    inner2.OnNext(20);
    inner1.OnNext(11);
    outer.OnCompleted();
    inner1.OnCompleted();
    // The outer stream and inner1 are done, yet inner2 holds completion back.
    EXPECT_FALSE(r.Completed);
    inner2.OnCompleted();
    EXPECT_EQ(r.Values, (std::vector<int>{10, 20, 11}));
    EXPECT_TRUE(r.Completed);
}

TEST(Operators, SwitchDisposesThePreviousInner) {
    Subject<Observable<int>> outer;
    Subject<int> first, second;
    Recording r;
    auto sub = Record(outer.Switch(), r);
    outer.OnNext(first);
    first.OnNext(1);
    outer.OnNext(second);
    EXPECT_FALSE(first.HasObservers()) << "the previous inner is disposed at the switch";
    // Pushed into the stream that was switched away from, so 2 must be missing from the result.
    first.OnNext(2);
    second.OnNext(3);
    outer.OnCompleted();
    EXPECT_FALSE(r.Completed) << "the current inner still runs";
    second.OnCompleted();
    EXPECT_EQ(r.Values, (std::vector<int>{1, 3}));
    EXPECT_TRUE(r.Completed);
}

TEST(Operators, CombineLatestOverZeroOneAndThreeSources) {
    struct Case {
        std::size_t Sources;
        std::vector<std::pair<std::size_t, int>> Pushes; // (source, value)
        std::vector<std::vector<int>> Expected;
    };
    // With three sources, nothing is emitted until each has a value. Source 0 gives 1 and then 3,
    // source 1 gives 2, and the 4 from source 2 completes the first set, {3, 2, 4}; the early 1
    // has been overwritten. The 5 from source 1 then gives {3, 5, 4}. With no sources there is
    // neither a value nor a completion.
    const std::vector<Case> cases = {
        {0, {}, {}},
        {1, {{0, 1}, {0, 2}}, {{1}, {2}}},
        {3, {{0, 1}, {1, 2}, {0, 3}, {2, 4}, {1, 5}}, {{3, 2, 4}, {3, 5, 4}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Sources);
        // Held by pointer, so the subjects stay where they are while the vector grows.
        std::vector<std::unique_ptr<Subject<int>>> subjects;
        std::vector<Observable<int>> sources;
        for (std::size_t i = 0; i < c.Sources; ++i) {
            subjects.push_back(std::make_unique<Subject<int>>());
            sources.push_back(*subjects.back());
        }
        std::vector<std::vector<int>> seen;
        bool completed = false;
        auto sub = CombineLatest(sources).Subscribe([&](const std::vector<int>& v) { seen.push_back(v); }, {},
                                                    [&] { completed = true; });
        for (auto [i, v] : c.Pushes) subjects[i]->OnNext(v);
        EXPECT_EQ(seen, c.Expected);
        EXPECT_FALSE(completed);
    }
}

TEST(Operators, CombineLatestOfTwoCombinesLatestValuesAndCompletesEarlyOnAnEmptySource) {
    Subject<int> a;
    Subject<std::string> b;
    std::vector<std::string> seen;
    auto sub = CombineLatest(a.AsObservable(), b.AsObservable(),
                             [](int x, const std::string& s) { return s + std::to_string(x); })
                   .Subscribe([&](const std::string& v) { seen.push_back(v); });
    // Gives nothing yet, since b has no value. The "x" then makes "x1", and the next a value
    // reuses that "x" for "x2".
    a.OnNext(1);
    b.OnNext("x");
    a.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"x1", "x2"}));

    Subject<int> c, d;
    Recording r;
    auto early = Record(CombineLatest(std::vector<Observable<int>>{c, d}).Select([](const std::vector<int>& v) { return v[0]; }), r);
    // Only c has a value, so nothing can be combined yet. The result must then complete although c
    // itself is still running.
    c.OnNext(1);
    d.OnCompleted(); // can never give a value now
    EXPECT_TRUE(r.Completed);
    EXPECT_FALSE(c.HasObservers());
}

TEST(Operators, DeferCallsItsFactoryPerSubscription) {
    int made = 0;
    // The factory counts its calls and returns the count, so the recordings show which call served
    // which subscriber: 1 for the first, 2 for the second.
    auto deferred = Defer([&] {
        ++made;
        return Return(made);
    });
    Recording r1, r2;
    auto a = Record(deferred, r1);
    auto b = Record(deferred, r2);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(r1.Values, (std::vector<int>{1}));
    EXPECT_EQ(r2.Values, (std::vector<int>{2}));
}

TEST(Operators, ConstantSources) {
    // Return and Empty do all their work inside Subscribe, so the results can be read at once with
    // nothing pushed.
    Recording ret, empty, never;
    auto a = Record(Return(3), ret);
    auto b = Record(Empty<int>(), empty);
    auto c = Record(Never<int>(), never);
    EXPECT_EQ(ret.Values, (std::vector<int>{3}));
    EXPECT_TRUE(ret.Completed);
    EXPECT_TRUE(empty.Values.empty());
    EXPECT_TRUE(empty.Completed);
    EXPECT_FALSE(never.Completed);
}

TEST(Operators, FromEventAddsOnSubscribeAndRemovesOnDispose) {
    Event<int> event;
    Recording r;
    auto sub = Record(FromEvent(event), r);
    EXPECT_EQ(event.HandlerCount(), 1u);
    event.Raise(4);
    sub.Dispose();
    EXPECT_EQ(event.HandlerCount(), 0u);
    event.Raise(5);
    EXPECT_EQ(r.Values, (std::vector<int>{4}));

    // An event with two arguments arrives as one tuple in argument order, so (1, "a") is written
    // as "a1".
    Event<int, std::string> pairs;
    std::vector<std::string> seen;
    auto tuples = FromEvent(pairs).Subscribe(
        [&](const std::tuple<int, std::string>& t) { seen.push_back(std::get<1>(t) + std::to_string(std::get<0>(t))); });
    pairs.Raise(1, "a");
    EXPECT_EQ(seen, (std::vector<std::string>{"a1"}));

    // Declared outside the block so that the stream outlives its event. It is subscribed to only
    // after the event is destroyed.
    Observable<Unit> dead;
    {
        Event<> gone;
        dead = FromEvent(gone);
    }
    bool completed = false;
    auto late = dead.Subscribe([](Unit) {}, {}, [&] { completed = true; });
    EXPECT_TRUE(completed) << "a stream of an event that is gone is empty and completes";
}

TEST(Operators, FromEventWithAddAndRemoveCallbacks) {
    std::vector<std::function<void()>> handlers;
    // Starts at -1 because 0 is a real token here: the first handler gets its index, size 1 minus
    // 1.
    int removed = -1;
    auto stream = FromEvent<Unit>(
        [&](std::function<void()> h) {
            handlers.push_back(std::move(h));
            return static_cast<int>(handlers.size()) - 1;
        },
        [&](int token) { removed = token; });
    int calls = 0;
    auto sub = stream.Subscribe([&](Unit) { ++calls; });
    // ASSERT protects the index on the next line, and it shows that subscribing called the add
    // callback once.
    ASSERT_EQ(handlers.size(), 1u);
    handlers[0]();
    sub.Dispose();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(removed, 0);
}

TEST(Operators, FinallyRunsOnceOnCompletionErrorOrDisposal) {
    // End receives the handle too, so the completion and error cases dispose after the stream has
    // already ended. A Finally that ran again there would bring the count to 2.
    struct Case {
        const char* Name;
        std::function<void(Subject<int>&, Disposable&)> End;
    };
    const std::vector<Case> cases = {
        {"completion", [](Subject<int>& s, Disposable& d) { s.OnCompleted(); d.Dispose(); }},
        {"error", [](Subject<int>& s, Disposable& d) {
             s.OnError(std::make_exception_ptr(std::runtime_error("e")));
             d.Dispose();
         }},
        {"disposal", [](Subject<int>&, Disposable& d) { d.Dispose(); }},
    };
    for (const auto& c : cases) {
        Subject<int> source;
        int runs = 0;
        auto sub = source.Finally([&] { ++runs; }).Subscribe([](int) {}, [](std::exception_ptr) {});
        c.End(source, sub);
        EXPECT_EQ(runs, 1) << c.Name;
    }
}

TEST(Operators, ThrowingSelectorReachesTheEmitterAndKeepsTheSubscription) {
    Subject<int> source;
    std::vector<int> seen;
    auto sub = source.Select([](int v) {
                         if (v == 1) throw std::runtime_error("bad");
                         return v;
                     })
                   .Subscribe([&](int v) { seen.push_back(v); });
    // The exception leaves through OnNext to the caller and isn't turned into an OnError, so the
    // subscription stays and 2 still arrives.
    EXPECT_THROW(source.OnNext(1), std::runtime_error);
    source.OnNext(2);
    EXPECT_EQ(seen, (std::vector<int>{2}));
}
