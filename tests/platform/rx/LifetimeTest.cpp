/*
 * Checks how subscriptions end: through AddTo, which ties one to a cancellation token, and through
 * the Disposable handle itself. The AddTo tests watch HasObservers on the source to see whether
 * the subscription is really gone, and the last test counts acquisitions and releases.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/CancellationToken.hpp"
#include "platform/rx/DisposableExtensions.hpp"
#include "platform/rx/Subject.hpp"

using namespace Brackwell::Platform;

TEST(AddTo, TokenCancellationEndsTheSubscription) {
    Subject<int> source;
    CancellationTokenSource owner;
    int calls = 0;
    AddTo(source.Subscribe([&](int) { ++calls; }), owner.Token());
    source.OnNext(1);
    owner.Cancel();
    source.OnNext(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(source.HasObservers());
}

TEST(AddTo, CancelledTokenDisposesAtOnceAndAVanishedSourceDisposesToo) {
    Subject<int> source;
    {
        CancellationTokenSource cancelled;
        cancelled.Cancel();
        AddTo(source.Subscribe([](int) {}), cancelled.Token());
        EXPECT_FALSE(source.HasObservers());
    }
    {
        auto owner = std::make_unique<CancellationTokenSource>();
        // Here the token's source is destroyed without being cancelled, which has to end the
        // subscription as well.
        AddTo(source.Subscribe([](int) {}), owner->Token());
        EXPECT_TRUE(source.HasObservers());
        owner.reset(); // the token can never fire now; the subscription must not linger
        EXPECT_FALSE(source.HasObservers());
    }
}

TEST(AddTo, ATokenThatCanNeverBeCancelledIsRefused) {
    Subject<int> source;
    // The subscription already exists when AddTo refuses the token, so it must be released on the
    // way out; the next check proves that.
    EXPECT_THROW(AddTo(source.Subscribe([](int) {}), CancellationToken::None()), ArgumentNull);
    EXPECT_FALSE(source.HasObservers());
}

TEST(CountingHandle, ActsOnItsFirstDisposalOnly) {
    int held = 0;
    auto acquire = [&held] {
        ++held;
        return Disposable::Create([&held] { --held; });
    };
    auto first = acquire();
    auto second = acquire();
    first.Dispose();
    // A second call on the same handle must not lower the count again: of two acquisitions one is
    // left.
    first.Dispose();
    EXPECT_EQ(held, 1);
    Disposable moved = std::move(second);
    second.Dispose(); // the moved-from handle owns nothing
    EXPECT_EQ(held, 1);
    moved.Dispose();
    EXPECT_EQ(held, 0);
}
