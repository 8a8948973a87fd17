// WhenAny: completes with the first task to complete (among tasks already
// complete, the lowest index) and yields its index, with its value for a vector
// of valued tasks, or ends with its failure or cancellation. The other tasks
// run on; the caller ends them by cancelling their token, and an error one of
// them hits later goes to the unobserved-error handler.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.hpp"
#include "platform/tasks/CompletionSource.hpp"
#include "platform/tasks/Task.hpp"

namespace Brackwell::Platform {

namespace Detail {

template <class V>
struct WhenAnyState {
    CompletionSource<std::size_t> Winner;
    std::optional<V> Value;
    std::exception_ptr Error;
};

template <class V, class T>
Task<> WatchForWhenAny(Task<T> task, std::size_t index, std::shared_ptr<WhenAnyState<V>> state) {
    co_await task.Completion();
    if (state->Winner.IsCompleted()) co_return; // a loser: its outcome stays unobserved
    if (auto error = task.Exception()) {
        state->Error = error;
    } else if constexpr (!std::is_void_v<T> && std::is_same_v<V, T>) {
        state->Value.emplace(std::move(task.Result()));
    }
    state->Winner.TrySetResult(index);
}

struct NoValue {};

} // namespace Detail

template <class... Ts>
Task<std::size_t> WhenAny(Task<Ts>... tasks) {
    static_assert(sizeof...(Ts) > 0, "WhenAny needs at least one task");
    auto state = std::make_shared<Detail::WhenAnyState<Detail::NoValue>>();
    std::size_t index = 0;
    // Watchers start in argument order, so among tasks already complete the
    // lowest index wins; each watcher owns itself once detached.
    ((Detail::WatchForWhenAny(std::move(tasks), index++, state).Detach()), ...);
    const std::size_t winner = co_await state->Winner;
    if (state->Error) std::rethrow_exception(state->Error);
    co_return winner;
}

template <class T>
using WhenAnyResult = std::conditional_t<std::is_void_v<T>, std::size_t, std::pair<std::size_t, T>>;

template <class T>
Task<WhenAnyResult<T>> WhenAny(std::vector<Task<T>> tasks) {
    if (tasks.empty()) throw ArgumentOutOfRange("tasks", "0", "WhenAny needs at least one task");
    using V = std::conditional_t<std::is_void_v<T>, Detail::NoValue, T>;
    auto state = std::make_shared<Detail::WhenAnyState<V>>();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        Detail::WatchForWhenAny(std::move(tasks[i]), i, state).Detach();
    }
    tasks.clear();
    const std::size_t winner = co_await state->Winner;
    if (state->Error) std::rethrow_exception(state->Error);
    if constexpr (std::is_void_v<T>) {
        co_return winner;
    } else {
        WhenAnyResult<T> result(winner, std::move(*state->Value));
        co_return result;
    }
}

} // namespace Brackwell::Platform
