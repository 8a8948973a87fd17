// Makes footstep presenters over the scene's footstep effect pool and parent.
#pragma once

#include <memory>

#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/InjectRecipe.hpp"
#include "shell/pools/ObjectPoolBehaviour.hpp"
#include "world/characters/StepsVfxPresenter.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

// Keeps the pool and parent handles in one place, so a caller needs to bring just its own
// character's stream of steps.
class StepsVfxPresenterFactory {
public:
    // The types are listed in the constructor's parameter order, which the installer's arguments
    // follow too.
    DOCKMERE_INJECT(StepsVfxPresenterFactory, Platform::Handle<Utils::Pools::ObjectPoolBehaviour>,
                    Platform::Handle<Platform::GameObject>)
    StepsVfxPresenterFactory(Platform::Handle<Utils::Pools::ObjectPoolBehaviour> vfxPool,
                             Platform::Handle<Platform::GameObject> vfxParent)
        : _vfxPool(std::move(vfxPool)), _vfxParent(std::move(vfxParent)) {}

    // The caller owns the presenter and has to call Run before it plays anything. Presenters share
    // the pool but each tracks its own effects.
    std::unique_ptr<StepsVfxPresenter> Create(Platform::Observable<Platform::Vector3> stepsObservable) const {
        return std::make_unique<StepsVfxPresenter>(std::move(stepsObservable), _vfxPool, _vfxParent);
    }

private:
    Platform::Handle<Utils::Pools::ObjectPoolBehaviour> _vfxPool;
    Platform::Handle<Platform::GameObject> _vfxParent;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
