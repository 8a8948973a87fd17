/*
 * Checks the two sources that remember: ReactiveProperty, which gives a new subscriber its current
 * value and then the changes, and AsyncSubject, which holds its last value back until completion
 * and replays the outcome to latecomers. Much of it concerns calls made from inside an observer,
 * where setting a value or throwing happens while the property is still notifying or subscribing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/rx/AsyncSubject.hpp"
#include "platform/rx/ReactiveProperty.hpp"

using namespace Brackwell::Platform;

TEST(ReactiveProperty, NewSubscriberGetsTheCurrentValueThenEveryChange) {
    ReactiveProperty<int> property(3);
    // A read-only view on the same state: changes made through property must appear here, both in
    // Value and to subscribers.
    ReadOnlyReactiveProperty<int> view = property;
    std::vector<int> seen;
    // Set before anyone subscribes, so the first value seen is 4 and the initial 3 isn't replayed.
    property.SetValue(4);
    auto sub = view.Subscribe([&](int v) { seen.push_back(v); });
    property.SetValue(5);
    EXPECT_EQ(seen, (std::vector<int>{4, 5}));
    EXPECT_EQ(view.Value(), 5);
    EXPECT_EQ(property.Value(), 5);
}

TEST(ReactiveProperty, SettingAnEqualValueTellsNobody) {
    struct Case {
        const char* Name;
        std::function<int()> Run; // returns the number of notifications after subscribing
        int Expected;
    };
    // Used by both pointer cases, so one can set the identical pointer and the other a different
    // pointer to an equal int.
    auto shared = std::make_shared<int>(1);
    const std::vector<Case> cases = {
        {"int equal", [] {
             ReactiveProperty<int> p(1);
             int n = 0;
             auto s = p.Subscribe([&](int) { ++n; });
             p.SetValue(1);
             // Subscribing already called the observer once with the current value. Taking that
             // call off leaves the notifications caused by SetValue, here 0.
             return n - 1;
         }, 0},
        {"string equal", [] {
             ReactiveProperty<std::string> p("a");
             int n = 0;
             auto s = p.Subscribe([&](const std::string&) { ++n; });
             p.SetValue(std::string("a"));
             p.SetValue("b");
             return n - 1; // only "b"
         }, 1},
        {"same shared_ptr", [shared] {
             ReactiveProperty<std::shared_ptr<int>> p(shared);
             int n = 0;
             auto s = p.Subscribe([&](const std::shared_ptr<int>&) { ++n; });
             p.SetValue(shared);
             return n - 1;
         }, 0},
        {"equal pointee, other shared_ptr", [shared] {
             ReactiveProperty<std::shared_ptr<int>> p(shared);
             int n = 0;
             auto s = p.Subscribe([&](const std::shared_ptr<int>&) { ++n; });
             p.SetValue(std::make_shared<int>(*shared)); // compared by identity: a change
             return n - 1;
         }, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Run(), c.Expected) << c.Name;
}

TEST(ReactiveProperty, SetDuringAnEmissionNotifiesNestedAndNobodyGetsTheOlderValueAfterwards) {
    ReactiveProperty<int> property(0);
    std::vector<int> a, b;
    auto subA = property.Subscribe([&](int v) {
        a.push_back(v);
        if (v == 1) property.SetValue(2);
    });
    auto subB = property.Subscribe([&](int v) { b.push_back(v); });
    // The observer a gets 1 and sets 2 from inside that call. The nested notification gives 2 to a
    // and then to b. When the outer one resumes, b is still due the 1, which must be skipped, so b
    // sees {0, 2}.
    property.SetValue(1);
    EXPECT_EQ(a, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(b, (std::vector<int>{0, 2})) << "b must end on the property's value, not the superseded 1";
    EXPECT_EQ(property.Value(), 2);
}

TEST(ReactiveProperty, SetInsideTheFirstCallReachesTheNewSubscriber) {
    ReactiveProperty<int> property(0);
    std::vector<int> seen;
    auto sub = property.Subscribe([&](int v) {
        seen.push_back(v);
        // Runs while Subscribe hasn't returned yet, so the new observer must already be registered
        // to hear the 7. The test for 0 keeps it from setting the value again.
        if (v == 0) property.SetValue(7);
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 7}));
}

TEST(ReactiveProperty, ObserverThrowingOnTheFirstValueIsNotLeftSubscribed) {
    ReactiveProperty<int> property(0);
    // The exception comes out of Subscribe itself, so the caller gets no handle to dispose, and
    // the property has to drop the observer on its own.
    EXPECT_THROW((void)property.Subscribe([](int) { throw std::runtime_error("x"); }), std::runtime_error);
    EXPECT_FALSE(property.HasObservers());
}

TEST(AsyncSubject, CurrentAndLaterSubscribersGetTheValueOnceThenCompletion) {
    AsyncSubject<int> subject;
    std::vector<std::string> log;
    auto record = [&](const std::string& who) {
        return subject.Subscribe([&log, who](int v) { log.push_back(who + std::to_string(v)); }, {},
                                 [&log, who] { log.push_back(who + "done"); });
    };
    auto early = record("early");
    // Kept back and then replaced by 2, so no subscriber gets the 1.
    subject.OnNext(1);
    EXPECT_TRUE(log.empty()) << "nothing before completion";
    subject.OnNextAndComplete(2);
    subject.OnNextAndComplete(3); // ignored once completed
    // Subscribes after completion and gets the value and the completion during the call, the same
    // pair that early received.
    auto late = record("late");
    EXPECT_EQ(log, (std::vector<std::string>{"early2", "earlydone", "late2", "latedone"}));
}

TEST(AsyncSubject, CompletionWithoutValueAndErrorsReplay) {
    AsyncSubject<Unit> empty;
    int values = 0, completions = 0;
    // Completes before anyone subscribes and without a value, so the late subscriber must get the
    // completion alone.
    empty.OnCompleted();
    auto a = empty.Subscribe([&](Unit) { ++values; }, {}, [&] { ++completions; });
    EXPECT_EQ(values, 0);
    EXPECT_EQ(completions, 1);

    AsyncSubject<int> failed;
    failed.OnError(std::make_exception_ptr(std::runtime_error("lost")));
    int errors = 0;
    // The error was raised before this subscription existed, so it has to be stored and delivered
    // on subscribing.
    auto b = failed.Subscribe([](int) {}, [&](std::exception_ptr) { ++errors; });
    EXPECT_EQ(errors, 1);
}
