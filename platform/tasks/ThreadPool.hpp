// A small pool of worker threads: the only place where work leaves the main
// thread. Jobs run in submission order across the workers; destruction drops
// the jobs not yet started and joins the workers.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Brackwell::Platform {

class ThreadPool {
public:
    explicit ThreadPool(std::size_t workers);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Submit(std::function<void()> job);
    std::size_t WorkerCount() const { return _workers.size(); }

private:
    void WorkerLoop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _workers;
};

} // namespace Brackwell::Platform
