// The engine's resumption queues behind NextFrame, Delay, DelayReal, WaitUntil
// and RunOnThreadPool: a frame system (the Tasks slot), made with the engine.
// One callback in FramePhase::Resumptions serves every pending wait: frame
// yields from a queue, delays from two heaps (game time and real time),
// wait-until polls from a list, and thread-pool completions from a locked
// inbox. A wait is first examined in a frame after the one that started it,
// so one started during Resumptions resumes next frame.
#pragma once

#include <chrono>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/CancellationToken.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/FrameLoop.hpp"
#include "platform/core/FrameSystem.hpp"

namespace Brackwell::Platform {

class Engine;
class TaskScheduler;
class ThreadPool;

namespace Detail {

enum class WaitKind { NextFrame, GameDelay, RealDelay, Poll, ThreadPool };

// One suspended wait. Shared between the awaiter in the coroutine frame, the
// scheduler queue and the token registration, so whichever of resumption and
// cancellation comes first wins and the other finds it fired.
struct WaitNode {
    std::coroutine_handle<> Coroutine;
    WaitKind Kind = WaitKind::NextFrame;
    std::int64_t Frame = 0;   // the loop's frame count when the wait started
    double Due = 0;           // seconds on the delay's clock
    std::uint64_t Sequence = 0;
    std::function<bool()> Predicate;
    std::exception_ptr Error; // a predicate that threw
    bool Fired = false;
    bool Canceled = false;
    std::weak_ptr<TaskScheduler> Scheduler; // for a cancellation to report to
    Disposable Registration;
};

using WaitNodePtr = std::shared_ptr<WaitNode>;

} // namespace Detail

class TaskScheduler : public FrameSystem, public std::enable_shared_from_this<TaskScheduler> {
public:
    static constexpr FrameSystemSlot Slot = FrameSystemSlot::Tasks;

    // Registers the Resumptions callback on the engine's loop.
    explicit TaskScheduler(Engine& engine);
    ~TaskScheduler() override;

    // The scheduler of Engine::Current(); throws InvalidOperation without one.
    // For the waits, which are handed no engine; everything else asks its
    // engine: engine.System<TaskScheduler>().
    static std::shared_ptr<TaskScheduler> Current();

    FrameLoop& Loop() const { return _loop; }

    // Queues a node whose Kind, Due and Predicate are set; stamps its frame.
    void Enqueue(const Detail::WaitNodePtr& node);
    // Called when a queued node was cancelled, so dead heap entries get swept.
    void NoteCancelled(const Detail::WaitNode& node);
    // Runs job on a worker; the node is resumed in Resumptions of a later frame.
    void RunOnWorker(const Detail::WaitNodePtr& node, std::function<void()> job);

    // Waits started and not yet resumed or cancelled.
    std::size_t PendingCount() const { return _pending; }
    // Blocks until every job handed to a worker has finished (its result waits
    // in the inbox for the next frame), or the timeout passes; true when none
    // is still running. Fixed-step runs (headless, screenshots) call it after
    // each frame, so how fast the worker is on this machine cannot change
    // which frame sees the result.
    bool WaitForWorkers(std::chrono::milliseconds timeout);
    // Entries held in the queues, cancelled delays not yet swept included.
    std::size_t QueuedEntries() const;

private:
    struct HeapEntry {
        double Due;
        std::uint64_t Sequence;
        Detail::WaitNodePtr Node;
    };
    struct DelayHeap {
        std::vector<Detail::WaitNodePtr> Incoming;
        std::vector<HeapEntry> Heap;
        std::size_t Cancelled = 0;
    };
    struct Inbox {
        std::mutex Mutex;
        std::vector<Detail::WaitNodePtr> Done;
    };

    void Run();
    void RunNextFrame(std::int64_t frame);
    void RunDelays(DelayHeap& delays, double now, std::int64_t frame);
    void RunPolls(std::int64_t frame);
    void RunPoolCompletions(std::int64_t frame);
    static void Sweep(DelayHeap& delays);
    void Resume(Detail::WaitNode& node);

    FrameLoop& _loop;
    Disposable _callback;
    std::uint64_t _sequence = 0;
    std::deque<Detail::WaitNodePtr> _nextFrame;
    DelayHeap _gameDelays;
    DelayHeap _realDelays;
    std::vector<Detail::WaitNodePtr> _polls;
    std::shared_ptr<Inbox> _inbox;
    std::size_t _poolPending = 0;
    std::size_t _pending = 0;
    std::unique_ptr<ThreadPool> _pool;
};

} // namespace Brackwell::Platform
