/*
 * Checks the stream helpers by subscribing, pushing values by hand and comparing what arrived.
 * Values are delivered during the push, so no frame loop is needed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/extensions/ReactiveExtensions.hpp"
#include "platform/core/FrameLoop.hpp"
#include "platform/rx/ReactiveProperty.hpp"

using namespace Brackwell::Platform;
namespace Ext = Brackwell::Utils::Extensions;

TEST(ReactiveExtensions, LatestSumWaitsForEveryStreamThenFollowsEachChange) {
    // The property already holds 2 while the subject has nothing yet. The sums are then 2 + 5 = 7
    // and 10 + 5 = 15.
    ReactiveProperty<int> a(2);
    Subject<int> b;
    std::vector<int> sums;
    auto sub = Ext::LatestSumNonAlloc({a.AsObservable(), b.AsObservable()})
                   .Subscribe([&](const int& s) { sums.push_back(s); });
    EXPECT_TRUE(sums.empty()) << "no sum before every stream has a value";
    b.OnNext(5);
    a.SetValue(10);
    EXPECT_EQ(sums, (std::vector<int>{7, 15}));
}

TEST(ReactiveExtensions, OneShotSubjectReplaysItsValueOnceToLateSubscribers) {
    AsyncSubject<int> done;
    // The value is published before anyone subscribes. An AsyncSubject keeps its last value on
    // completion and hands it to later subscribers, followed by the completion.
    Ext::OnNextAndComplete(done, 4);
    std::vector<int> seen;
    bool completed = false;
    auto sub = done.AsObservable().Subscribe([&](const int& v) { seen.push_back(v); }, {},
                                             [&] { completed = true; });
    EXPECT_EQ(seen, (std::vector<int>{4}));
    EXPECT_TRUE(completed);

    Subject<Unit> signal;
    int signals = 0;
    auto s2 = signal.AsObservable().Subscribe([&](const Unit&) { ++signals; });
    Ext::OnNext(signal);
    EXPECT_EQ(signals, 1);
}
