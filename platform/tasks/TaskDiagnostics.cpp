/*
 * Holds the process-wide count of coroutine frames and reports those left over, through the log on
 * request and, in debug builds, on stderr at exit.
 */
#include "platform/tasks/TaskDiagnostics.hpp"

#include <cstdio>
#include <string>

#include "platform/core/Log.hpp"

namespace Brackwell::Platform {

namespace {

#ifndef NDEBUG
// Runs at process exit; the log sink may already be gone, so write to stderr.
struct ExitReport {
    std::atomic<std::int64_t>* Counter = nullptr;
    ~ExitReport() {
        if (!Counter) return;
        const auto live = Counter->load(std::memory_order_relaxed);
        if (live > 0) {
            std::fprintf(stderr, "[Task] %lld task frame(s) still suspended at shutdown\n",
                         static_cast<long long>(live));
        }
    }
};
#endif

} // namespace

std::atomic<std::int64_t>& TaskDiagnostics::Counter() noexcept {
    static std::atomic<std::int64_t> counter{0};
#ifndef NDEBUG
    // Constructed on the first call, after counter, so its destructor runs at exit and reads the
    // final count.
    static ExitReport report{&counter};
#endif
    return counter;
}

std::int64_t TaskDiagnostics::ReportSuspendedFrames() {
    const auto live = LiveFrames();
    if (live > 0) {
        Log::Warning("[Task] " + std::to_string(live) + " task frame(s) still suspended at shutdown");
    }
    // Returned even when nothing was logged, so callers can test it themselves.
    return live;
}

} // namespace Brackwell::Platform
