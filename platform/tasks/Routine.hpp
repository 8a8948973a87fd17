// Routines: coroutines stepped by the frame loop. StartRoutine runs the first
// step synchronously; each `co_yield Routine::NextFrame{}` ends a step and the
// next one starts in Resumptions of the next frame. The owner's token ends the
// routine: its pending yield throws OperationCanceled inside Cancel(), so the
// routine's scope unwinds there. A routine may also co_await tasks and waits.
// Errors go to the unobserved-error handler; cancellation is silent.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/TaskDiagnostics.hpp"
#include "platform/tasks/Waits.hpp"

namespace Brackwell::Platform {

class [[nodiscard]] Routine {
public:
    struct NextFrame {};

    struct promise_type {
        CancellationToken Owner;

        promise_type() noexcept { TaskDiagnostics::FrameCreated(); }
        ~promise_type() { TaskDiagnostics::FrameDestroyed(); }

        Routine get_return_object() noexcept {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Started routines own themselves: the frame goes when the body ends.
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
        FrameWait yield_value(NextFrame) { return ::Brackwell::Platform::NextFrame(Owner); }
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Routine& operator=(Routine&&) = delete;
    Routine(const Routine&) = delete;
    ~Routine() {
        // Only a routine that never started can still be here.
        if (_handle) _handle.destroy();
    }

private:
    friend void StartRoutine(CancellationToken owner, Routine routine);
    explicit Routine(std::coroutine_handle<promise_type> handle) noexcept : _handle(handle) {}
    std::coroutine_handle<promise_type> _handle;
};

// Runs the routine's first step now and the rest frame by frame until it ends
// or owner is cancelled. With owner already cancelled the routine never runs.
void StartRoutine(CancellationToken owner, Routine routine);

} // namespace Brackwell::Platform
