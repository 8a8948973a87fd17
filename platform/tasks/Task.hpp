// Task<T>: an eagerly started coroutine. It runs synchronously to its first
// suspension, resumes its awaiter synchronously when it completes (symmetric
// transfer, so long chains do not grow the stack) and hands its value or
// exception to that awaiter. Dropping a Task whose coroutine is still
// suspended never destroys the frame: the coroutine then owns itself, frees
// itself when it completes and reports an error no one saw.
//
// g++ 12 mishandles temporaries in a co_await expression: a lambda with
// captures (or a braced aggregate) built inside `co_await f(...)` can be
// destroyed twice or too early. Build the awaitable into a local first:
//     auto wait = WaitUntil([state] { return state->Done; }, token);
//     co_await wait;
#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/core/Exceptions.hpp"
#include "platform/tasks/TaskDiagnostics.hpp"
#include "platform/tasks/UnobservedErrors.hpp"

namespace Brackwell::Platform {

template <class T = void>
class Task;

namespace Detail {

// True when the exception is a cancellation, which is never reported.
inline bool IsCancellation(const std::exception_ptr& error) noexcept {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceled&) {
        return true;
    } catch (...) {
        return false;
    }
}

struct TaskPromiseBase {
    std::coroutine_handle<> Continuation;
    std::exception_ptr Error;
    bool Canceled = false;
    // Set when the owning Task was dropped before completion.
    bool Detached = false;
    // Set once someone read the outcome (awaited it or asked for it).
    bool Observed = false;

    TaskPromiseBase() noexcept { TaskDiagnostics::FrameCreated(); }
    ~TaskPromiseBase() { TaskDiagnostics::FrameDestroyed(); }
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
            auto& promise = self.promise();
            if (promise.Continuation) return promise.Continuation;
            if (promise.Detached) {
                if (promise.Error && !promise.Canceled && !promise.Observed) {
                    UnobservedErrors::Report(promise.Error);
                }
                self.destroy();
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept {
        Error = std::current_exception();
        Canceled = IsCancellation(Error);
    }

    void RethrowIfFailed() {
        Observed = true;
        if (Error) std::rethrow_exception(Error);
    }
};

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> Value;

    Task<T> get_return_object() noexcept;
    template <class U = T>
        requires std::is_convertible_v<U&&, T>
    void return_value(U&& value) {
        Value.emplace(std::forward<U>(value));
    }
    T& Get() {
        RethrowIfFailed();
        return *Value;
    }
};

template <>
struct TaskPromise<void> : TaskPromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void Get() { RethrowIfFailed(); }
};

} // namespace Detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = Detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;
    using ValueType = T;

    Task() noexcept = default;
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool IsValid() const noexcept { return static_cast<bool>(_handle); }
    bool IsCompleted() const noexcept { return _handle && _handle.done(); }
    bool IsFaulted() const noexcept {
        return IsCompleted() && _handle.promise().Error && !_handle.promise().Canceled;
    }
    bool IsCanceled() const noexcept { return IsCompleted() && _handle.promise().Canceled; }
    bool IsCompletedSuccessfully() const noexcept { return IsCompleted() && !_handle.promise().Error; }

    // The outcome of a completed task: its value, or its exception rethrown.
    // Throws InvalidOperation while it is still running.
    decltype(auto) Result() {
        RequireCompleted();
        return _handle.promise().Get();
    }
    // The exception of a completed task (null when it succeeded).
    std::exception_ptr Exception() {
        RequireCompleted();
        _handle.promise().Observed = true;
        return _handle.promise().Error;
    }

    // Awaits the value or the exception.
    auto operator co_await() noexcept {
        struct Awaiter {
            Handle Coroutine;
            bool await_ready() const {
                if (!Coroutine) throw InvalidOperation("Awaiting an empty Task.");
                return Coroutine.done();
            }
            void await_suspend(std::coroutine_handle<> awaiter) noexcept {
                Coroutine.promise().Continuation = awaiter;
            }
            decltype(auto) await_resume() {
                if constexpr (std::is_void_v<T>) {
                    Coroutine.promise().Get();
                } else {
                    return std::move(Coroutine.promise().Get());
                }
            }
        };
        return Awaiter{_handle};
    }

    // Awaits completion without reading the outcome (it stays unobserved).
    auto Completion() noexcept {
        struct Awaiter {
            Handle Coroutine;
            bool await_ready() const {
                if (!Coroutine) throw InvalidOperation("Awaiting an empty Task.");
                return Coroutine.done();
            }
            void await_suspend(std::coroutine_handle<> awaiter) noexcept {
                Coroutine.promise().Continuation = awaiter;
            }
            void await_resume() const noexcept {}
        };
        return Awaiter{_handle};
    }

    // Lets the coroutine run on by itself: a finished one is freed now, a
    // suspended one frees itself at completion. An error no one observed goes
    // to the unobserved-error handler; a cancellation is silent.
    void Detach() noexcept { Release(); }

    template <class U = T>
        requires(!std::is_void_v<U>)
    static Task FromResult(U value) {
        co_return value;
    }
    static Task FromException(std::exception_ptr error) {
        std::suspend_never start;
        co_await start;
        std::rethrow_exception(error);
    }

private:
    friend struct Detail::TaskPromise<T>;
    explicit Task(Handle handle) noexcept : _handle(handle) {}

    void RequireCompleted() const {
        if (!IsCompleted()) throw InvalidOperation("The task has not completed.");
    }

    void Release() noexcept {
        auto handle = std::exchange(_handle, nullptr);
        if (!handle) return;
        auto& promise = handle.promise();
        if (handle.done()) {
            if (promise.Error && !promise.Canceled && !promise.Observed) {
                UnobservedErrors::Report(promise.Error);
            }
            handle.destroy();
        } else {
            promise.Detached = true;
        }
    }

    Handle _handle;
};

namespace Detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
} // namespace Detail

// A task that has already completed.
inline Task<> CompletedTask() { co_return; }

} // namespace Brackwell::Platform
