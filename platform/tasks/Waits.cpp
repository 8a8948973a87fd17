/*
 * Builds the awaitables for frame, delay and polling waits and links each to the scheduler and its
 * token. A factory checks its arguments and fills a node; nothing is queued until co_await reaches
 * await_suspend, which enqueues the node and then registers for cancellation. Either the scheduler
 * or the token callback resumes the coroutine, and await_resume turns what the node recorded into
 * a return or an exception.
 */
#include "platform/tasks/Waits.hpp"

#include <cmath>
#include <string>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

namespace {

std::chrono::milliseconds ToWholeMilliseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        throw ArgumentOutOfRange("delay", std::to_string(seconds), "Must be finite and not negative");
    }
    // The small bias keeps values such as 0.29 s, stored as 0.28999..., at 290 ms.
    const double ms = std::floor(seconds * 1000.0 + 1e-6);
    // Compared as a double before the cast, because converting a value too large for the integer
    // type is undefined.
    if (ms > static_cast<double>(MaxDelay.count())) {
        throw ArgumentOutOfRange("delay", std::to_string(seconds), "Must not exceed 2147483647 ms");
    }
    // Fractions are already floored: 0.0015 s gives 1.5 and waits 1 ms.
    return std::chrono::milliseconds(static_cast<std::int64_t>(ms));
}

FrameWait MakeDelay(Detail::WaitKind kind, std::chrono::milliseconds duration, CancellationToken token) {
    if (duration.count() < 0 || duration > MaxDelay) {
        throw ArgumentOutOfRange("delay", std::to_string(duration.count()) + " ms",
                                 "Must be between 0 and 2147483647 ms");
    }
    auto scheduler = TaskScheduler::Current();
    auto node = std::make_shared<Detail::WaitNode>();
    node->Kind = kind;
    // Holds only the length of the delay here, in seconds: 1500 ms becomes 1.5.
    node->Due = static_cast<double>(duration.count()) / 1000.0;
    return FrameWait(scheduler, std::move(node), std::move(token));
}

} // namespace

bool FrameWait::await_ready() {
    _token.ThrowIfCancellationRequested();
    // A predicate that throws here does so before any suspension, so its exception reaches the
    // awaiter directly and not through the node's Error.
    if (_node->Kind == Detail::WaitKind::Poll) return _node->Predicate();
    return false;
}

void FrameWait::await_suspend(std::coroutine_handle<> coroutine) {
    auto scheduler = _scheduler.lock();
    // An exception leaving await_suspend resumes the coroutine and is rethrown at its co_await, so
    // the awaiter can catch this one.
    if (!scheduler) throw InvalidOperation("The engine of this wait is gone.");
    _node->Coroutine = coroutine;
    scheduler->Enqueue(_node);
    if (!_token.CanBeCanceled()) return;
    // The callback holds the node by address so it fits std::function's
    // inline storage: a wait each frame allocates nothing for it. The node
    // outlives the registration, which it owns and which unregisters the
    // callback when the node goes.
    _node->Scheduler = _scheduler;
    _node->Registration = _token.Register([node = _node.get()] {
        if (node->Fired) return;
        // Marked before resuming, so the entry still queued is known to be spent. The resume must
        // stay last: the coroutine may run to its end and release the node, which must not be
        // touched afterwards.
        node->Fired = true;
        node->Canceled = true;
        if (auto scheduler = node->Scheduler.lock()) scheduler->NoteCancelled(*node);
        node->Coroutine.resume();
    });
}

void FrameWait::await_resume() {
    // Ends the registration and frees the predicate's captures now, since the node may live on in
    // a scheduler queue.
    _node->Registration.Dispose();
    _node->Predicate = nullptr;
    if (_node->Canceled) throw OperationCanceled("The operation was canceled.");
    if (_node->Error) std::rethrow_exception(std::exchange(_node->Error, nullptr));
}

FrameWait NextFrame(CancellationToken token) {
    token.ThrowIfCancellationRequested();
    auto scheduler = TaskScheduler::Current();
    auto node = std::make_shared<Detail::WaitNode>();
    // Frame stays unset until Enqueue stamps it, so a wait that is stored and awaited later counts
    // from its co_await.
    node->Kind = Detail::WaitKind::NextFrame;
    return FrameWait(scheduler, std::move(node), std::move(token));
}

FrameWait Delay(double seconds, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    return MakeDelay(Detail::WaitKind::GameDelay, ToWholeMilliseconds(seconds), std::move(token));
}

FrameWait Delay(std::chrono::milliseconds duration, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    return MakeDelay(Detail::WaitKind::GameDelay, duration, std::move(token));
}

FrameWait DelayReal(double seconds, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    return MakeDelay(Detail::WaitKind::RealDelay, ToWholeMilliseconds(seconds), std::move(token));
}

FrameWait DelayReal(std::chrono::milliseconds duration, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    return MakeDelay(Detail::WaitKind::RealDelay, duration, std::move(token));
}

FrameWait WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // Rejected at the call; otherwise an empty function would throw bad_function_call only once
    // awaited.
    if (!predicate) throw ArgumentNull("predicate");
    auto scheduler = TaskScheduler::Current();
    auto node = std::make_shared<Detail::WaitNode>();
    node->Kind = Detail::WaitKind::Poll;
    node->Predicate = std::move(predicate);
    return FrameWait(scheduler, std::move(node), std::move(token));
}

} // namespace Brackwell::Platform
