/*
 * Resumes suspended coroutines from the frame loop. Enqueue stamps each wait with the current
 * frame and a sequence number and files it by kind; Run, called once per Resumptions phase,
 * releases next-frame waits, game delays, real delays, polls and finished pool jobs in that order.
 * A wait is not released in the frame that queued it. Cancelled nodes stay in their queues marked
 * Fired and are dropped when met. Apart from the inbox, which a mutex guards, the queues and
 * counters have no locking and belong to the loop's thread.
 */
#include "platform/tasks/TaskScheduler.hpp"

#include <algorithm>
#include <thread>
#include <utility>

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FrameSystemCatalog.hpp"
#include "platform/tasks/ThreadPool.hpp"

namespace Brackwell::Platform {

DOCKMERE_FRAME_SYSTEM(TaskScheduler);

namespace {

// Tolerance for comparing accumulated frame deltas with a due time, so that
// thirty frames of 1/30 s make one second.
constexpr double DueTolerance = 1e-9;

// The standard heap functions put the greatest element in front, so this reversed order brings the
// earliest Due there. Ties go to the lower Sequence: of two waits due at 2.0 with sequences 5 and
// 7, 5 resumes first.
bool Later(const auto& a, const auto& b) {
    if (a.Due != b.Due) return a.Due > b.Due;
    return a.Sequence > b.Sequence;
}

// Half the hardware threads, kept within 1 to 4: 6 threads give 3 workers and 16 give 4.
// hardware_concurrency may return 0 when the number is unknown, which gives 1.
std::size_t PoolSize() {
    const auto hardware = std::thread::hardware_concurrency();
    return std::clamp<std::size_t>(hardware / 2, 1, 4);
}

} // namespace

TaskScheduler::TaskScheduler(Engine& engine) : _loop(engine.Loop()), _inbox(std::make_shared<Inbox>()) {
    // The scheduler owns the registration and goes before the loop, so `this` stays valid in it.
    _callback = _loop.AddCallback(FramePhase::Resumptions, "Tasks", [this] { Run(); });
}

// Suspended waits still queued here are not destroyed: their frames belong to
// their coroutines, and TaskDiagnostics reports them.
TaskScheduler::~TaskScheduler() = default;

std::shared_ptr<TaskScheduler> TaskScheduler::Current() {
    Engine* engine = Engine::Current();
    if (!engine) throw InvalidOperation("No engine is running on this thread.");
    return engine->WeakSystem<TaskScheduler>().lock();
}

void TaskScheduler::Enqueue(const Detail::WaitNodePtr& node) {
    auto& time = _loop.GetTime();
    node->Frame = time.FrameCount();
    node->Sequence = _sequence++;
    ++_pending;
    switch (node->Kind) {
    case Detail::WaitKind::NextFrame:
        _nextFrame.push_back(node);
        break;
    case Detail::WaitKind::GameDelay:
        // Due arrives as a duration and becomes a point in time here: a delay of 0.5 queued at
        // game time 10 is due at 10.5. A node must therefore be enqueued just once.
        node->Due += time.GameTime();
        _gameDelays.Incoming.push_back(node);
        break;
    case Detail::WaitKind::RealDelay:
        node->Due += time.RealTimeSinceStart();
        _realDelays.Incoming.push_back(node);
        break;
    case Detail::WaitKind::Poll:
        _polls.push_back(node);
        break;
    case Detail::WaitKind::ThreadPool:
        throw InvalidOperation("Thread-pool waits start through RunOnWorker.");
    }
}

// Adjusts the counts but leaves the node queued. For delays, the Cancelled count lets RunDelays
// judge when a sweep is worthwhile, as a long delay could otherwise hold its dead entry until it
// falls due.
void TaskScheduler::NoteCancelled(const Detail::WaitNode& node) {
    if (_pending > 0) --_pending;
    if (node.Kind == Detail::WaitKind::GameDelay) ++_gameDelays.Cancelled;
    if (node.Kind == Detail::WaitKind::RealDelay) ++_realDelays.Cancelled;
}

void TaskScheduler::RunOnWorker(const Detail::WaitNodePtr& node, std::function<void()> job) {
    node->Kind = Detail::WaitKind::ThreadPool;
    node->Frame = _loop.GetTime().FrameCount();
    node->Sequence = _sequence++;
    if (!_pool) _pool = std::make_unique<ThreadPool>(PoolSize());
    ++_poolPending;
    ++_pending;
    // The worker touches only the job and the inbox; the node travels back
    // through the inbox's mutex, which also publishes what the job wrote.
    _pool->Submit([inbox = _inbox, node, job = std::move(job)] {
        // An exception here would skip the push below and leave the wait pending;
        // RunOnThreadPool's job catches whatever fn throws.
        job();
        std::lock_guard lock(inbox->Mutex);
        inbox->Done.push_back(node);
    });
}

// Counts entries still held, including cancelled ones not yet dropped, so it can exceed _pending.
std::size_t TaskScheduler::QueuedEntries() const {
    return _nextFrame.size() + _gameDelays.Incoming.size() + _gameDelays.Heap.size() +
           _realDelays.Incoming.size() + _realDelays.Heap.size() + _polls.size() + _poolPending;
}

void TaskScheduler::Resume(Detail::WaitNode& node) {
    // Set before resuming, so code run by the coroutine already sees this wait as finished.
    node.Fired = true;
    if (_pending > 0) --_pending;
    // Task frames catch their own exceptions, so resume() does not throw.
    node.Coroutine.resume();
}

void TaskScheduler::Run() {
    // A resumed coroutine may release the last other reference to the scheduler; this one keeps
    // the queues valid until Run returns.
    auto keepAlive = shared_from_this();
    auto& time = _loop.GetTime();
    const auto frame = time.FrameCount();
    RunNextFrame(frame);
    RunDelays(_gameDelays, time.GameTime(), frame);
    RunDelays(_realDelays, time.RealTimeSinceStart(), frame);
    RunPolls(frame);
    RunPoolCompletions(frame);
}

void TaskScheduler::RunNextFrame(std::int64_t frame) {
    // Stamps only grow along the queue, so the due ones are a prefix; those
    // queued while this runs carry this frame's stamp and stop the loop.
    while (!_nextFrame.empty() && _nextFrame.front()->Frame < frame) {
        auto node = std::move(_nextFrame.front());
        // Popped before resuming, because the coroutine may queue another next-frame wait.
        _nextFrame.pop_front();
        if (!node->Fired) Resume(*node);
    }
}

void TaskScheduler::Sweep(DelayHeap& delays) {
    std::erase_if(delays.Heap, [](const HeapEntry& e) { return e.Node->Fired; });
    // Erasing from the middle breaks the heap order, so it is rebuilt before the next pop.
    std::make_heap(delays.Heap.begin(), delays.Heap.end(), [](const auto& a, const auto& b) { return Later(a, b); });
    std::erase_if(delays.Incoming, [](const Detail::WaitNodePtr& n) { return n->Fired; });
    delays.Cancelled = 0;
}

void TaskScheduler::RunDelays(DelayHeap& delays, double now, std::int64_t frame) {
    const auto later = [](const HeapEntry& a, const HeapEntry& b) { return Later(a, b); };
    // Sweeps once more than 64 entries are cancelled and they form over half of the total: 65 of
    // 129 triggers it, 65 of 130 does not. The rebuild's cost is thus spread over many
    // cancellations.
    if (delays.Cancelled > 64 && delays.Cancelled * 2 > delays.Heap.size() + delays.Incoming.size()) {
        Sweep(delays);
    }
    if (!delays.Incoming.empty()) {
        std::vector<Detail::WaitNodePtr> stay;
        for (auto& node : delays.Incoming) {
            if (node->Fired) {
                if (delays.Cancelled > 0) --delays.Cancelled;
                continue;
            }
            // A delay enters the heap in a later frame than the one that queued it, so even a zero
            // delay waits a frame. Delays started by coroutines resumed below go to Incoming,
            // which keeps the loop over the heap from chasing them.
            if (node->Frame < frame) {
                delays.Heap.push_back({node->Due, node->Sequence, node});
                std::push_heap(delays.Heap.begin(), delays.Heap.end(), later);
            } else {
                stay.push_back(std::move(node));
            }
        }
        delays.Incoming = std::move(stay);
    }
    while (!delays.Heap.empty() && delays.Heap.front().Due <= now + DueTolerance) {
        // Moves the earliest entry to the back, where it can be taken out without disturbing the
        // rest.
        std::pop_heap(delays.Heap.begin(), delays.Heap.end(), later);
        auto node = std::move(delays.Heap.back().Node);
        delays.Heap.pop_back();
        if (node->Fired) {
            if (delays.Cancelled > 0) --delays.Cancelled;
            continue;
        }
        Resume(*node);
    }
}

void TaskScheduler::RunPolls(std::int64_t frame) {
    if (_polls.empty()) return;
    // Emptying the member first lets predicates and resumed coroutines enqueue new polls without
    // invalidating this loop.
    auto polls = std::exchange(_polls, {});
    std::vector<Detail::WaitNodePtr> keep;
    for (auto& node : polls) {
        if (node->Fired) continue;
        if (node->Frame >= frame) {
            keep.push_back(std::move(node));
            continue;
        }
        bool done = false;
        try {
            done = node->Predicate();
        } catch (...) {
            // A throwing predicate ends the wait: the error is stored in the node and the
            // coroutine resumed.
            node->Error = std::current_exception();
            done = true;
        }
        if (done) {
            Resume(*node);
        } else {
            keep.push_back(std::move(node));
        }
    }
    // Polls started by the coroutines resumed above come after the old ones.
    keep.insert(keep.end(), std::make_move_iterator(_polls.begin()), std::make_move_iterator(_polls.end()));
    _polls = std::move(keep);
}

// Blocks until every outstanding job has reached the inbox or the time runs out. It resumes
// nothing, so the waits stay pending until Run handles them. A zero timeout still checks once.
bool TaskScheduler::WaitForWorkers(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        {
            std::lock_guard lock(_inbox->Mutex);
            if (_inbox->Done.size() >= _poolPending) return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void TaskScheduler::RunPoolCompletions(std::int64_t frame) {
    if (_poolPending == 0) return;
    std::vector<Detail::WaitNodePtr> done;
    {
        std::lock_guard lock(_inbox->Mutex);
        // Swapping under the lock lets coroutines resume without holding the mutex, so workers can
        // go on delivering.
        done.swap(_inbox->Done);
    }
    if (done.empty()) return;
    // Workers finish in an unpredictable order; sorting by Sequence resumes this batch in
    // submission order.
    std::sort(done.begin(), done.end(), [](const auto& a, const auto& b) { return a->Sequence < b->Sequence; });
    std::vector<Detail::WaitNodePtr> notYet;
    for (auto& node : done) {
        // A job submitted and finished in frame 10 is held back until frame 11. It goes back to
        // the inbox and stays counted in _poolPending, so the comparison in WaitForWorkers still
        // holds.
        if (node->Frame >= frame) {
            notYet.push_back(std::move(node));
            continue;
        }
        --_poolPending;
        Resume(*node);
    }
    if (!notYet.empty()) {
        std::lock_guard lock(_inbox->Mutex);
        _inbox->Done.insert(_inbox->Done.end(), notYet.begin(), notYet.end());
    }
}

} // namespace Brackwell::Platform
