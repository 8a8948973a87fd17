// RunOnThreadPool: runs fn on a worker of the current engine's pool, then
// resumes the awaiting coroutine on the main thread in Resumptions of a later
// frame and checks the token there. fn's value or exception is handed back.
// fn cannot be interrupted: a cancellation is noticed once it has returned.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskScheduler.hpp"

namespace Brackwell::Platform {

namespace Detail {

template <class R>
struct PoolResult {
    std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> Value{};
    std::exception_ptr Error;
};

struct PoolAwaiter {
    std::shared_ptr<TaskScheduler> Scheduler;
    std::function<void()> Job;
    WaitNodePtr Node = std::make_shared<WaitNode>();

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> coroutine) {
        Node->Coroutine = coroutine;
        // Only the engine keeps its scheduler; a suspended frame must not.
        auto scheduler = std::move(Scheduler);
        scheduler->RunOnWorker(Node, std::move(Job));
    }
    void await_resume() const noexcept {}
};

} // namespace Detail

template <class Fn, class R = std::invoke_result_t<Fn&>>
Task<R> RunOnThreadPool(Fn fn, CancellationToken token = {}) {
    token.ThrowIfCancellationRequested();
    auto result = std::make_shared<Detail::PoolResult<R>>();
    auto work = std::make_shared<Fn>(std::move(fn));
    // The job holds shared copies, so it stays valid whatever happens here.
    std::function<void()> job = [work, result] {
        try {
            if constexpr (std::is_void_v<R>) {
                (*work)();
            } else {
                result->Value.emplace((*work)());
            }
        } catch (...) {
            result->Error = std::current_exception();
        }
    };
    Detail::PoolAwaiter handoff{TaskScheduler::Current(), std::move(job)};
    co_await handoff;
    token.ThrowIfCancellationRequested();
    if (result->Error) std::rethrow_exception(result->Error);
    if constexpr (!std::is_void_v<R>) co_return std::move(*result->Value);
}

} // namespace Brackwell::Platform
