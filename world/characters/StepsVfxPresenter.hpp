// Plays a pooled footstep effect at every step of a character and returns
// each effect to its pool 2 s (game time) later. Disposing the presenter stops
// it and returns every effect still playing at once, so no effect is left
// out of its pool when its character goes away.
#pragma once

#include <vector>

#include "platform/core/Disposable.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Math.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/rx/Observable.hpp"
#include "platform/rx/Subject.hpp"
#include "shell/pools/ObjectPoolBehaviour.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class StepsVfxPresenter : public Platform::IDisposable {
public:
    static constexpr double EffectLifetime = 2.0;

    StepsVfxPresenter(Platform::Observable<Platform::Vector3> stepsObservable,
                      Platform::Handle<Utils::Pools::ObjectPoolBehaviour> vfxPool,
                      Platform::Handle<Platform::GameObject> vfxParent);
    ~StepsVfxPresenter() override { Dispose(); }

    void Run();
    void Dispose() override;

    std::size_t PlayingCount() const { return _playing.size(); }

private:
    void Play(const Platform::Vector3& position);
    void Return(const Platform::Handle<Platform::GameObject>& effect);

    Platform::Observable<Platform::Vector3> _stepsObservable;
    Platform::Handle<Utils::Pools::ObjectPoolBehaviour> _vfxPool;
    Platform::Handle<Platform::GameObject> _vfxParent;
    Platform::Subject<Platform::Handle<Platform::GameObject>> _delayedPushSubject;
    std::vector<Platform::Handle<Platform::GameObject>> _playing;
    Platform::CompositeDisposable _disposable;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
