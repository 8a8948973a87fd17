/*
 * Steps a list of tweens once a frame and answers kills and queries from that same list. Entries
 * that are nested or have ended are passed over by each walk; Prune erases them after the frame's
 * walk, or after a kill made outside it. Callbacks may add or kill tweens at almost any point, so
 * Update, KillMatching and the destructor each walk in a way that survives a change to the list.
 */
#include "platform/tween/TweenRunner.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/Engine.hpp"
#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/FrameSystemCatalog.hpp"

namespace Brackwell::Platform {

DOCKMERE_FRAME_SYSTEM(TweenRunner);

TweenRunner::TweenRunner(Engine& engine) : _loop(engine.Loop()) {
    // The runner owns the registration and goes before the loop, so `this` stays valid in it.
    _callback = _loop.AddCallback(FramePhase::Tweens, "Tweens", [this] { Update(_loop.GetTime().DeltaTime()); });
}

TweenRunner::~TweenRunner() {
    // Taking the list out first leaves the member empty, so a kill callback that comes back to
    // this runner cannot change the vector being walked.
    auto tweens = std::move(_tweens);
    for (auto& t : tweens) {
        if (t->IsActive() && !t->IsNested()) t->Kill();
    }
}

TweenRunner& TweenRunner::Current() {
    Engine* engine = Engine::Current();
    if (!engine) throw InvalidOperation("No engine is running on this thread.");
    return engine->System<TweenRunner>();
}

void TweenRunner::Add(TweenPtr tween) {
    if (!tween) throw ArgumentNull("tween");
    _tweens.push_back(std::move(tween));
}

void TweenRunner::Update(float dt) {
    _updating = true;
    // Tweens added while this runs start next frame.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a callback may add a tween and make the vector reallocate, and
        // the tween must outlive its own step.
        TweenPtr tween = _tweens[i];
        if (tween->IsNested() || !tween->IsActive()) continue;
        if (_completeInstantly) {
            tween->Complete();
        } else {
            tween->Advance(dt);
        }
    }
    _updating = false;
    Prune();
}

void TweenRunner::Prune() {
    std::erase_if(_tweens, [](const TweenPtr& t) { return t->IsNested() || !t->IsActive(); });
}

template <class Match>
int TweenRunner::KillMatching(Match&& match, bool complete) {
    // Kill callbacks may start or kill tweens: walk a snapshot.
    std::vector<TweenPtr> hits;
    for (auto& t : _tweens) {
        if (!t->IsNested() && t->IsActive() && match(*t)) hits.push_back(t);
    }
    for (auto& t : hits) t->Kill(complete);
    // During Update the list must not shrink, since its loop indexes up to a count taken at the
    // start. Update prunes when it is done.
    if (!_updating) Prune();
    return static_cast<int>(hits.size());
}

int TweenRunner::KillByTarget(const void* target, bool complete) {
    // Null is what a tween without a target holds, so matching it would hit all of those.
    if (!target) return 0;
    return KillMatching([target](const Tween& t) { return t.Target() == target; }, complete);
}

int TweenRunner::KillById(const TweenId& id, bool complete) {
    return KillMatching([&id](const Tween& t) { return t.Id() && *t.Id() == id; }, complete);
}

int TweenRunner::KillAll(bool complete) {
    return KillMatching([](const Tween&) { return true; }, complete);
}

bool TweenRunner::IsTweening(const void* target) const {
    if (!target) return false;
    return std::any_of(_tweens.begin(), _tweens.end(), [target](const TweenPtr& t) {
        return !t->IsNested() && t->IsActive() && t->Target() == target;
    });
}

bool TweenRunner::IsTweeningId(const TweenId& id) const {
    return std::any_of(_tweens.begin(), _tweens.end(), [&id](const TweenPtr& t) {
        return !t->IsNested() && t->IsActive() && t->Id() && *t->Id() == id;
    });
}

std::size_t TweenRunner::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_tweens.begin(), _tweens.end(), [](const TweenPtr& t) {
        return !t->IsNested() && t->IsActive();
    }));
}

} // namespace Brackwell::Platform
