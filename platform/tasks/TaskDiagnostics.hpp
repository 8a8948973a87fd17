// Counts live coroutine frames so a shutdown can report tasks still suspended
// (a suspended frame is never destroyed from outside, so these are leaks or
// waits that nothing cancelled).
#pragma once

#include <atomic>
#include <cstdint>

namespace Brackwell::Platform {

class TaskDiagnostics {
public:
    static void FrameCreated() noexcept { Counter().fetch_add(1, std::memory_order_relaxed); }
    static void FrameDestroyed() noexcept { Counter().fetch_sub(1, std::memory_order_relaxed); }
    // Frames of tasks and routines that exist right now, suspended or finished
    // but still held by a Task object.
    static std::int64_t LiveFrames() noexcept { return Counter().load(std::memory_order_relaxed); }
    // Logs a warning naming the count when any frame is still alive; returns the count.
    // Debug builds also print it to stderr at process exit.
    static std::int64_t ReportSuspendedFrames();

private:
    static std::atomic<std::int64_t>& Counter() noexcept;
};

} // namespace Brackwell::Platform
