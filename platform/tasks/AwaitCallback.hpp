// AwaitCallback: the first value of a callback-based subscription as a task.
// subscribe receives the callback and returns the subscription; the task
// completes with the first value (also one delivered during subscribe) and
// disposes the subscription then, or on cancellation, which ends the task with
// OperationCanceled.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/tasks/CompletionSource.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Platform {

template <class T>
Task<T> AwaitCallback(std::function<Disposable(std::function<void(T)>)> subscribe,
                      CancellationToken token = {}) {
    token.ThrowIfCancellationRequested();
    if (!subscribe) throw ArgumentNull("subscribe");
    CompletionSource<T> first;
    Disposable subscription = subscribe([first](T value) mutable {
        // Copy the source: completing it resumes the awaiter, which disposes
        // the subscription and with it this callback.
        auto source = first;
        source.TrySetResult(std::move(value));
    });
    // On cancellation the subscription goes with this frame's locals.
    T value = co_await first.Wait(token);
    subscription.Dispose();
    co_return value;
}

} // namespace Brackwell::Platform
