// Awaiting streams and scene operations: the first value of an observable, or
// whether it yields any, and the end of a scene load or unload, as tasks.
#pragma once

#include <exception>
#include <memory>
#include <optional>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/SceneOperation.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/tasks/CompletionSource.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Platform {

namespace Detail {

// Completes source with the stream's first value: a value delivered during
// Subscribe counts, completion without one sets emptyResult (or fails).
template <class T, class R>
Disposable SubscribeFirst(const Observable<T>& stream, CompletionSource<R> source,
                          std::function<R(const T&)> onValue, std::optional<R> emptyResult) {
    return stream.Subscribe(
        [source, onValue](const T& value) mutable {
            auto s = source;
            s.TrySetResult(onValue(value));
        },
        [source](std::exception_ptr error) mutable {
            auto s = source;
            s.TrySetException(error);
        },
        [source, emptyResult]() mutable {
            auto s = source;
            if (emptyResult) {
                s.TrySetResult(*emptyResult);
            } else {
                s.TrySetException(std::make_exception_ptr(InvalidOperation("Sequence contains no elements")));
            }
        });
}

} // namespace Detail

// The stream's first value. Completion without a value throws InvalidOperation;
// the subscription ends on the first value or on cancellation.
template <class T>
Task<T> FirstAsync(Observable<T> stream, CancellationToken token = {}) {
    token.ThrowIfCancellationRequested();
    CompletionSource<T> first;
    Disposable subscription = Detail::SubscribeFirst<T, T>(
        stream, first, [](const T& v) { return v; }, std::nullopt);
    T value = co_await first.Wait(token);
    subscription.Dispose();
    co_return value;
}

// True as soon as the stream yields a value, false when it completes without one.
template <class T>
Task<bool> AnyAsync(Observable<T> stream, CancellationToken token = {}) {
    token.ThrowIfCancellationRequested();
    CompletionSource<bool> any;
    Disposable subscription = Detail::SubscribeFirst<T, bool>(
        stream, any, [](const T&) { return true; }, std::optional<bool>(false));
    bool result = co_await any.Wait(token);
    subscription.Dispose();
    co_return result;
}

// Waits for a scene load or unload to finish; a failed operation throws
// InvalidOperation with its error.
inline Task<> WaitAsync(SceneOperation operation, CancellationToken token = {}) {
    token.ThrowIfCancellationRequested();
    if (!operation.IsDone()) {
        CompletionSource<> done;
        operation.AddCompletionCallback([done](const SceneOperation&) mutable {
            auto d = done;
            d.TrySetResult();
        });
        co_await done.Wait(token);
    }
    if (operation.IsFailed()) throw InvalidOperation(operation.Error());
}

} // namespace Brackwell::Platform
