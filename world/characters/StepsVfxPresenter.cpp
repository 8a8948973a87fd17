/*
 * Each step takes an effect from the pool, places it and sends its handle through a delayed
 * subject that brings it back to Return. The list of playing effects decides who gives an effect
 * back: whichever of Return and Dispose takes it off the list pushes it. Run has to come before
 * the first step, as it makes both subscriptions.
 */
#include "world/characters/StepsVfxPresenter.hpp"

#include <algorithm>

#include "platform/core/Transform.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

StepsVfxPresenter::StepsVfxPresenter(Platform::Observable<Platform::Vector3> stepsObservable,
                                     Platform::Handle<Utils::Pools::ObjectPoolBehaviour> vfxPool,
                                     Platform::Handle<Platform::GameObject> vfxParent)
    : _stepsObservable(std::move(stepsObservable)), _vfxPool(std::move(vfxPool)), _vfxParent(std::move(vfxParent)) {}

void StepsVfxPresenter::Run() {
    _stepsObservable.Subscribe([this](const Platform::Vector3& position) { Play(position); }).AddTo(_disposable);
    // A step at 1.0 s has its effect returned at 3.0 s.
    _delayedPushSubject.AsObservable()
        .Delay(EffectLifetime)
        .Subscribe([this](const Platform::Handle<Platform::GameObject>& effect) { Return(effect); })
        .AddTo(_disposable);
}

void StepsVfxPresenter::Play(const Platform::Vector3& position) {
    auto* pool = _vfxPool.Get();
    if (!pool) return;
    Platform::GameObject& effect = pool->Pop(false);
    effect.SetParent(_vfxParent.Get(), true);
    Platform::Transform& t = effect.GetTransform();
    t.SetLocalRotation(Platform::Math::Identity);
    t.SetLocalScale(Platform::Vector3(1.0f));
    t.SetPosition(position);
    // Activated last, so the effect doesn't show at the pose left from its previous use.
    effect.SetActive(true);
    Platform::Handle<Platform::GameObject> handle(effect);
    _playing.push_back(handle);
    _delayedPushSubject.OnNext(handle);
}

void StepsVfxPresenter::Return(const Platform::Handle<Platform::GameObject>& effect) {
    auto it = std::find_if(_playing.begin(), _playing.end(),
                           [&](const Platform::Handle<Platform::GameObject>& h) { return h.Get() == effect.Get(); });
    // No longer listed means it was already given back, and a second push would put it in the pool
    // twice.
    if (it == _playing.end()) return;
    _playing.erase(it);
    auto* pool = _vfxPool.Get();
    if (auto* obj = effect.Get(); obj && pool) pool->Push(*obj);
}

void StepsVfxPresenter::Dispose() {
    // Subscriptions end first, so no step or delayed return can touch the list while it is
    // emptied. Clearing it makes a repeated Dispose harmless.
    _disposable.Dispose();
    auto playing = std::move(_playing);
    _playing.clear();
    auto* pool = _vfxPool.Get();
    for (auto& effect : playing)
        if (auto* obj = effect.Get(); obj && pool) pool->Push(*obj);
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
