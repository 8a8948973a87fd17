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
    const int index = static_cast<int>(phase);
    auto& list = _phases[index];
    // Run-once entries are marked removed when their run takes them, so this
    // also drops those that ran.
    if (_running[index] == 0) std::erase_if(list, [](const EntryPtr& e) { return e->Removed; });
    if (list.empty()) return;
    // Snapshot: entries added while running wait for the next run. The list
    // keeps every entry (and its callable) alive until no run of the phase
    // is under way, so plain pointers do.
    if (_snapshots.size() <= _depth) _snapshots.resize(_depth + 1);
    std::vector<Entry*> snapshot = std::move(_snapshots[_depth]);
    snapshot.clear();
    for (const EntryPtr& e : list) {
        if (e->Removed) continue;
        snapshot.push_back(e.get());
    }
    // This run takes the run-once entries: a nested run of the phase skips them.
    std::vector<bool> taken;
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        if (!snapshot[i]->Once) continue;
        if (taken.empty()) taken.resize(snapshot.size(), false);
        taken[i] = true;
        snapshot[i]->Removed = true;
    }
    ++_running[index];
    ++_depth;
    auto previous = _currentPhase;
    _currentPhase = phase;
    for (std::size_t i = 0; i < snapshot.size(); ++i) {
        Entry* entry = snapshot[i];
        if (entry->Removed && (taken.empty() || !taken[i])) continue;
        if (entry->Fn) ErrorGuard::Run(entry->Tag, entry->Fn);
    }
    _currentPhase = previous;
    --_depth;
    --_running[index];
    // The run-once entries that ran leave now, their callables with them.
    if (!taken.empty() && _running[index] == 0) {
        std::erase_if(list, [](const EntryPtr& e) { return e->Once && e->Removed; });
    }
    snapshot.clear();
    _snapshots[_depth] = std::move(snapshot);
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
