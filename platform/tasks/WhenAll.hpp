// WhenAll: completes once every task has completed. It fails with the first
// failure in argument order; failing that, it is cancelled if any task was;
// otherwise it yields every value (std::monostate stands in for a void task).
#pragma once

#include <exception>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/tasks/Task.hpp"

namespace Brackwell::Platform {

template <class T>
using WhenAllValue = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

namespace Detail {

template <class T>
WhenAllValue<T> TakeValue(Task<T>& task) {
    if constexpr (std::is_void_v<T>) {
        task.Result();
        return {};
    } else {
        return std::move(task.Result());
    }
}

// The error WhenAll ends with: the first failure, else the first cancellation.
// Reading it marks every task's outcome as seen.
inline std::exception_ptr FirstError(const std::vector<std::exception_ptr>& errors) {
    std::exception_ptr canceled;
    for (const auto& error : errors) {
        if (!error) continue;
        if (!IsCancellation(error)) return error;
        if (!canceled) canceled = error;
    }
    return canceled;
}

} // namespace Detail

template <class... Ts>
Task<std::tuple<WhenAllValue<Ts>...>> WhenAll(Task<Ts>... tasks) {
    // Each task is already running; awaiting them in order waits for all.
    ((co_await tasks.Completion()), ...);
    std::vector<std::exception_ptr> errors{tasks.Exception()...};
    if (auto error = Detail::FirstError(errors)) std::rethrow_exception(error);
    std::tuple<WhenAllValue<Ts>...> values{Detail::TakeValue(tasks)...};
    co_return values;
}

template <class T>
Task<std::conditional_t<std::is_void_v<T>, void, std::vector<T>>> WhenAll(std::vector<Task<T>> tasks) {
    for (auto& task : tasks) co_await task.Completion();
    std::vector<std::exception_ptr> errors;
    errors.reserve(tasks.size());
    for (auto& task : tasks) errors.push_back(task.Exception());
    if (auto error = Detail::FirstError(errors)) std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>) {
        std::vector<T> values;
        values.reserve(tasks.size());
        for (auto& task : tasks) values.push_back(std::move(task.Result()));
        co_return values;
    }
}

} // namespace Brackwell::Platform
