// The frame loop: the fixed order of phases in which every per-frame piece of
// the platform runs. Callbacks run in registration order over a snapshot (one
// registered during its phase first runs next frame), each inside the error
// guard. The Engine registers the component passes and, right after them, its
// frame systems' callbacks (task resumptions, tweens, audio, ...; see
// FrameSystem.hpp); rx timers, file polls and the rest register their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Disposable.hpp"
#include "platform/core/Time.hpp"

namespace Brackwell::Platform {

class Engine;

enum class FramePhase : int {
    Begin,           // 0: app events, start pass A
    EarlyUpdate,     // 1: pointer dispatch, early-update callbacks
    FixedUpdate,     // 2: runs once per fixed physics step (none at time scale 0)
    Update,          // 3a: start pass B, update callbacks
    PerFrameStreams, // 3b
    Timers,          // 3c: reactive timers and time operators
    Resumptions,     // 3d: frame yields, delays, wait-until, main-thread dispatch, file polls, scene loads
    BehaviourTrees,  // 3e
    Navigation,      // 3f
    Tweens,          // 4: tweens, then animators, timelines, particles
    Animators,
    Timelines,
    Particles,
    LateUpdate,      // 5: camera brain, listener, billboards
    Render,          // 6: front end only
    EndOfFrame,      // 7: end-of-frame callbacks, destruction batch, scene unloads
    Count
};

class FrameLoop {
public:
    FrameLoop();
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The loop of the running engine on this thread: the most recently
    // constructed one still alive, or the one made current explicitly. For
    // platform code that is handed no loop; code above the platform is given
    // its engine (the project container, Component::GetEngine()).
    static FrameLoop* Current();
    void MakeCurrent();

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }

    // Runs fn in every frame's phase until the handle is disposed.
    Disposable AddCallback(FramePhase phase, std::string tag, std::function<void()> fn);
    // Like AddCallback, but runs after every ordinary callback of the phase,
    // whenever those were added. The Engine uses it for passes that must close
    // a phase (component early updates after pointer dispatch, the destruction
    // batch after end-of-frame callbacks, scene-load progress last).
    Disposable AddTailCallback(FramePhase phase, std::string tag, std::function<void()> fn);
    // Runs fn once, the next time the phase runs (next frame if posted during it).
    void Post(FramePhase phase, std::string tag, std::function<void()> fn);

    // One whole frame: advance clocks by realDelta, then every phase in order;
    // FixedUpdate runs once per accumulated fixed step of scaled time.
    void RunFrame(double realDelta);
    // One physics step outside a frame, for tests.
    void RunFixedStep();
    void RunPhase(FramePhase phase);

    FramePhase CurrentPhase() const { return _currentPhase; }
    bool InFrame() const { return _inFrame; }

private:
    friend class Engine;

    struct Entry {
        std::uint64_t Id;
        std::string Tag;
        std::function<void()> Fn;
        bool Once;
        bool Removed = false;
        bool Tail = false;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    void Insert(FramePhase phase, const EntryPtr& entry);
    Disposable Remover(const EntryPtr& entry);

    Time _time;
    double _accumulator = 0;
    std::uint64_t _nextId = 1;
    std::vector<EntryPtr> _phases[static_cast<int>(FramePhase::Count)];
    // How many runs of each phase are under way (a callback may run a phase
    // again): entries leave a phase's list only when none is, so the runs'
    // snapshots of plain pointers stay valid.
    int _running[static_cast<int>(FramePhase::Count)] = {};
    // Snapshot storage, one per nesting depth of RunPhase, kept between frames.
    std::vector<std::vector<Entry*>> _snapshots;
    std::size_t _depth = 0;
    FramePhase _currentPhase = FramePhase::Count;
    bool _inFrame = false;
    std::shared_ptr<bool> _alive;
    // The engine that owns this loop, if any; Engine::Current() reads it.
    Engine* _engine = nullptr;
};

} // namespace Brackwell::Platform
