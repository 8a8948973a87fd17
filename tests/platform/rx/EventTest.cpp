/*
 * Checks the rules Event keeps while its handlers are called: the order of calls, what one token
 * removes, and what happens when a handler throws, adds, removes, raises again or destroys the
 * event. Most tests add handlers that note their calls, raise the event and compare the notes with
 * the expected order. The later tests check how long a subscription handle and a running raise
 * stay valid without the event.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/rx/Event.hpp"

using namespace Brackwell::Platform;

namespace {
// Handlers made by Mark ignore the raised value and note their tag, so Seen is the order of calls.
// They point back to this Recorder, which must stay in place while they can still be raised.
struct Recorder {
    std::vector<int> Seen;
    std::function<void(int)> Mark(int tag) {
        return [this, tag](int) { Seen.push_back(tag); };
    }
};
} // namespace

TEST(Event, HandlersRunInAddOrderDuplicatesRunTwiceAndRemoveTakesOneOccurrence) {
    Event<int> event;
    Recorder r;
    auto first = event.Add(r.Mark(1));
    event.Add(r.Mark(2));
    event.Add(r.Mark(1));
    event.Raise(0);
    EXPECT_EQ(r.Seen, (std::vector<int>{1, 2, 1}));

    r.Seen.clear();
    // Two handlers carry tag 1, but the token stands for the first one added, so {1, 2, 1} becomes
    // {2, 1} and not {2}.
    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first)) << "a token removes its occurrence only once";
    event.Raise(0);
    EXPECT_EQ(r.Seen, (std::vector<int>{2, 1}));
    EXPECT_FALSE(event.Remove(EventToken{12345}));
}

TEST(Event, ThrowingHandlerStopsLaterHandlersForThatRaiseOnlyAndReachesTheRaiser) {
    Event<int> event;
    Recorder r;
    event.Add(r.Mark(1));
    // Throws for the value 1 alone, so the same list can be raised again with 2 and run to its
    // end.
    event.Add([](int v) {
        if (v == 1) throw std::runtime_error("boom");
    });
    event.Add(r.Mark(3));
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_EQ(r.Seen, (std::vector<int>{1}));

    r.Seen.clear();
    event.Raise(2);
    EXPECT_EQ(r.Seen, (std::vector<int>{1, 3})) << "the thrower stays, and the list is usable after a throw";
}

TEST(Event, RaiseWalksASnapshot) {
    Event<int> event;
    Recorder r;
    EventToken third;
    bool added = false;
    event.Add([&](int) {
        r.Seen.push_back(1);
        // The first handler runs in both raises; without this guard it would add another 9 each
        // time.
        if (!added) {
            added = true;
            event.Add(r.Mark(9)); // added during the raise: first runs next raise
        }
        event.Remove(third); // removed before it ran: skipped
    });
    event.Add(r.Mark(2));
    third = event.Add(r.Mark(3));
    event.Raise(0);
    EXPECT_EQ(r.Seen, (std::vector<int>{1, 2}));
    r.Seen.clear();
    event.Raise(0);
    EXPECT_EQ(r.Seen, (std::vector<int>{1, 2, 9}));
}

TEST(Event, HandlerMayRemoveItselfAndRaiseAgainWhileRaising) {
    Event<int> event;
    Recorder r;
    EventToken self;
    // The token is known only once Add has returned, so the handler captures the variable by
    // reference and reads it when it runs.
    self = event.Add([&](int v) {
        r.Seen.push_back(v);
        event.Remove(self);
        if (v == 0) event.Raise(1); // nested raise no longer sees the removed handler
    });
    event.Add(r.Mark(7));
    // The handler notes 0 and removes itself, the nested raise gives the first 7, and the outer
    // raise then goes on to give the second.
    event.Raise(0);
    EXPECT_EQ(r.Seen, (std::vector<int>{0, 7, 7}));
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(Event, SubscribeHandleRemovesAndOutlivesTheEvent) {
    // Declared outside the block so that the handle is still there when the event is destroyed.
    Disposable late;
    int calls = 0;
    {
        Event<> event;
        auto sub = event.Subscribe([&] { ++calls; });
        event.Raise();
        sub.Dispose();
        event.Raise();
        EXPECT_EQ(calls, 1);
        late = event.Subscribe([&] { ++calls; });
        EXPECT_EQ(event.HandlerCount(), 1u);
    }
    late.Dispose(); // the event is gone: nothing to remove, nothing to crash
    EXPECT_EQ(calls, 1);
}

TEST(Event, RaiseOutlivesAHandlerThatDestroysTheEvent) {
    auto event = std::make_unique<Event<int>>();
    int later = 0;
    event->Add([&](int) { event.reset(); });
    event->Add([&](int) { ++later; });
    event->Raise(0);
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(later, 1) << "handlers in the snapshot still run after their event is gone";
}

TEST(Event, NullHandlerIsRefused) {
    Event<int> event;
    EXPECT_THROW(event.Add(nullptr), ArgumentNull);
}
