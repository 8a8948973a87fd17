// Frame-based waits for coroutines: NextFrame, Delay (scaled game time),
// DelayReal (unscaled time) and WaitUntil. They resume in FramePhase::Resumptions
// of the engine that is current when they are called. Each takes a token: an
// already-cancelled token throws OperationCanceled at the call, before anything
// else is checked; a cancellation while waiting resumes the coroutine inside
// Cancel() with OperationCanceled, so its scope unwinds while the objects it
// refers to are still alive.
#pragma once

#include <chrono>
#include <coroutine>
#include <functional>
#include <memory>

#include "platform/core/CancellationToken.hpp"
#include "platform/tasks/TaskScheduler.hpp"

namespace Brackwell::Platform {

// The awaitable the waits return. Await it once. It holds its engine's
// scheduler weakly: the engine alone owns it, so a wait left behind by a
// destroyed engine cannot hand a dead scheduler to a new one.
class [[nodiscard]] FrameWait {
public:
    FrameWait(const std::shared_ptr<TaskScheduler>& scheduler, Detail::WaitNodePtr node, CancellationToken token)
        : _scheduler(scheduler), _node(std::move(node)), _token(std::move(token)) {}

    bool await_ready();
    void await_suspend(std::coroutine_handle<> coroutine);
    void await_resume();

private:
    std::weak_ptr<TaskScheduler> _scheduler;
    Detail::WaitNodePtr _node;
    CancellationToken _token;
};

// Resumes in Resumptions of the next frame.
FrameWait NextFrame(CancellationToken token = {});

// Waits whole milliseconds of scaled game time (fractions are truncated) and
// resumes in Resumptions of the first frame in which that much has passed; a
// delay of 0 resumes next frame. Negative, non-finite or longer than
// MaxDelay: ArgumentOutOfRange. Stands still while the time scale is 0.
FrameWait Delay(double seconds, CancellationToken token = {});
FrameWait Delay(std::chrono::milliseconds duration, CancellationToken token = {});
// The same on unscaled real time.
FrameWait DelayReal(double seconds, CancellationToken token = {});
FrameWait DelayReal(std::chrono::milliseconds duration, CancellationToken token = {});

// The longest delay accepted: 2^31 - 1 ms (about 24.8 days).
inline constexpr std::chrono::milliseconds MaxDelay{2147483647};

// Checks predicate at the call (no suspension when it already holds), then
// once per frame in Resumptions. An exception from it goes to the awaiter.
FrameWait WaitUntil(std::function<bool()> predicate, CancellationToken token = {});

} // namespace Brackwell::Platform
