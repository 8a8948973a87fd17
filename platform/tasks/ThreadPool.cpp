/*
 * Starts a fixed set of threads that sleep on one condition variable and take jobs from the front
 * of a shared queue. One mutex guards the queue and the stop flag; jobs run with it released, so a
 * job may itself call Submit.
 */
#include "platform/tasks/ThreadPool.hpp"

#include "platform/core/ErrorGuard.hpp"

namespace Brackwell::Platform {

ThreadPool::ThreadPool(std::size_t workers) {
    if (workers == 0) workers = 1;
    _workers.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) _workers.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        // Swapped out under the lock but destroyed after the joins, so the captures of dropped
        // jobs are released without the mutex held.
        dropped.swap(_jobs);
    }
    _wake.notify_all();
    for (auto& worker : _workers) worker.join();
}

void ThreadPool::Submit(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Jobs hand their own exceptions back; this only keeps a stray one
        // from ending the worker.
        ErrorGuard::Run("ThreadPool", job);
    }
}

} // namespace Brackwell::Platform
