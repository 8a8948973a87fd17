#include "platform/core/FrameLoop.hpp"

#include <algorithm>

#include "platform/core/ErrorGuard.hpp"

namespace Brackwell::Platform {

namespace {
thread_local FrameLoop* g_current = nullptr;
}

FrameLoop::FrameLoop() : _alive(std::make_shared<bool>(true)) { g_current = this; }

FrameLoop::~FrameLoop() {
    *_alive = false;
    if (g_current == this) g_current = nullptr;
}

FrameLoop* FrameLoop::Current() { return g_current; }
void FrameLoop::MakeCurrent() { g_current = this; }

Disposable FrameLoop::AddCallback(FramePhase phase, std::string tag, std::function<void()> fn) {
    auto entry = std::make_shared<Entry>(Entry{_nextId++, std::move(tag), std::move(fn), false});
    Insert(phase, entry);
    return Remover(entry);
}

Disposable FrameLoop::AddTailCallback(FramePhase phase, std::string tag, std::function<void()> fn) {
    auto entry = std::make_shared<Entry>(Entry{_nextId++, std::move(tag), std::move(fn), false});
    entry->Tail = true;
    Insert(phase, entry);
    return Remover(entry);
}

void FrameLoop::Insert(FramePhase phase, const EntryPtr& entry) {
    auto& list = _phases[static_cast<int>(phase)];
    if (entry->Tail) {
        list.push_back(entry);
    } else {
        // Ordinary entries keep registration order but stay ahead of the tail.
        auto firstTail = std::find_if(list.begin(), list.end(), [](const EntryPtr& e) { return e->Tail; });
        list.insert(firstTail, entry);
    }
}

Disposable FrameLoop::Remover(const EntryPtr& entry) {
    std::weak_ptr<Entry> weak = entry;
    std::weak_ptr<bool> alive = _alive;
    return Disposable::Create([weak, alive] {
        auto a = alive.lock();
        auto e = weak.lock();
        if (!a || !*a || !e || e->Removed) return;
        // The callable stays until the entry leaves the list at the phase's
        // next run, so a callback may dispose itself while it runs.
        e->Removed = true;
    });
}

void FrameLoop::Post(FramePhase phase, std::string tag, std::function<void()> fn) {
    auto entry = std::make_shared<Entry>(Entry{_nextId++, std::move(tag), std::move(fn), true});
    Insert(phase, entry);
}

void FrameLoop::RunPhase(FramePhase phase) {
    auto& list = _phases[static_cast<int>(phase)];
    std::erase_if(list, [](const EntryPtr& e) { return e->Removed; });
    if (list.empty()) return;
    // Snapshot: entries added while running wait for the next run. A phase
    // run from inside a callback takes the next snapshot along.
    if (_snapshots.size() <= _running) _snapshots.resize(_running + 1);
    const std::size_t depth = _running++;
    // Let go of the entries as a local snapshot would, keeping the room,
    // however the run ends.
    struct Release {
        FrameLoop& Loop;
        std::size_t Depth;
        ~Release() {
            Loop._snapshots[Depth].clear();
            --Loop._running;
        }
    } release{*this, depth};
    _snapshots[depth].assign(list.begin(), list.end());
    std::erase_if(list, [](const EntryPtr& e) { return e->Once; });
    auto previous = _currentPhase;
    _currentPhase = phase;
    // Indexed: a nested run may grow the list of snapshots.
    for (std::size_t i = 0; i < _snapshots[depth].size(); ++i) {
        Entry& entry = *_snapshots[depth][i];
        if (entry.Removed) continue;
        if (entry.Once) entry.Removed = true;
        // The snapshot keeps the entry (and its callable) alive while it runs.
        if (entry.Fn) ErrorGuard::Run(entry.Tag, entry.Fn);
    }
    _currentPhase = previous;
}

void FrameLoop::RunFixedStep() { RunPhase(FramePhase::FixedUpdate); }

void FrameLoop::RunFrame(double realDelta) {
    _inFrame = true;
    _time.Advance(realDelta);
    RunPhase(FramePhase::Begin);
    RunPhase(FramePhase::EarlyUpdate);
    if (_time.TimeScale() > 0) {
        _accumulator += static_cast<double>(_time.DeltaTime());
        const double fixed = _time.FixedDeltaTime();
        int steps = 0;
        while (_accumulator + 1e-9 >= fixed && steps < _time.MaxStepsPerFrame()) {
            _accumulator -= fixed;
            ++steps;
            RunPhase(FramePhase::FixedUpdate);
        }
        if (_accumulator + 1e-9 >= fixed) _accumulator = 0; // drop what is past the cap
        if (_accumulator < 0) _accumulator = 0;
    }
    for (int p = static_cast<int>(FramePhase::Update); p < static_cast<int>(FramePhase::Count); ++p) {
        RunPhase(static_cast<FramePhase>(p));
    }
    _currentPhase = FramePhase::Count;
    _inFrame = false;
}

} // namespace Brackwell::Platform
