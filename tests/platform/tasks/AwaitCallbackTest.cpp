#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/platform/tasks/TaskTestSupport.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/tasks/AwaitCallback.hpp"

using namespace Brackwell::Platform;
using Brackwell::Platform::Testing::TaskFixture;

namespace {

// A minimal callback source: handlers in a list, a subscription removes its own.
struct Emitter {
    std::vector<std::pair<int, std::function<void(int)>>> Handlers;
    int NextId = 0;
    int Disposed = 0;

    std::function<Disposable(std::function<void(int)>)> Subscriber(std::optional<int> onSubscribe = {}) {
        return [this, onSubscribe](std::function<void(int)> handler) {
            const int id = NextId++;
            if (onSubscribe) handler(*onSubscribe);
            Handlers.emplace_back(id, std::move(handler));
            return Disposable::Create([this, id] {
                ++Disposed;
                std::erase_if(Handlers, [id](const auto& h) { return h.first == id; });
            });
        };
    }
    void Emit(int value) {
        auto snapshot = Handlers;
        for (auto& [id, handler] : snapshot) handler(value);
    }
};

using AwaitingCallbacks = TaskFixture;

} // namespace

TEST_F(AwaitingCallbacks, TheFirstValueCompletesTheTaskAndEndsTheSubscription) {
    Emitter emitter;
    auto task = AwaitCallback<int>(emitter.Subscriber());
    EXPECT_FALSE(task.IsCompleted());
    emitter.Emit(3);
    ASSERT_TRUE(task.IsCompleted()) << "resumes inside the emission";
    EXPECT_EQ(task.Result(), 3);
    EXPECT_EQ(emitter.Disposed, 1);
    EXPECT_TRUE(emitter.Handlers.empty());
    emitter.Emit(4);
    EXPECT_EQ(task.Result(), 3);
}

TEST_F(AwaitingCallbacks, AValueDeliveredDuringSubscribeCounts) {
    Emitter emitter;
    auto task = AwaitCallback<int>(emitter.Subscriber(9));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 9);
    EXPECT_EQ(emitter.Disposed, 1);
}

TEST_F(AwaitingCallbacks, CancellationEndsTheTaskAndTheSubscription) {
    Emitter emitter;
    CancellationTokenSource source;
    auto task = AwaitCallback<int>(emitter.Subscriber(), source.Token());
    source.Cancel();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(emitter.Disposed, 1);
    EXPECT_TRUE(emitter.Handlers.empty());

    auto early = AwaitCallback<int>(emitter.Subscriber(), source.Token());
    EXPECT_TRUE(early.IsCanceled());
    EXPECT_EQ(emitter.NextId, 1) << "an already-cancelled token must not subscribe";
}
