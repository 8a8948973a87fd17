// Gameplay-scene installer of the characters' shared parts: the character
// template pool (bound as Handle<CharacterTemplatePoolBehaviour>) and the
// footstep presenter factory over the footstep effect pool and its parent.
// Content: "CharacterTemplatePool", "StepsVfxPool" ({"ref": ...}, required),
// "StepsVfxParent" ({"ref": ...}; effects stay at the scene root when unset).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInstaller.hpp"
#include "shell/pools/ObjectPoolBehaviour.hpp"
#include "world/characters/CharacterTemplatePoolBehaviour.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class CharacterInstaller : public Platform::ComponentBase<CharacterInstaller>, public Platform::IInstaller {
public:
    void InstallBindings(Platform::Container& container) override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<CharacterTemplatePoolBehaviour> _characterTemplatePool;
    Platform::Handle<Utils::Pools::ObjectPoolBehaviour> _stepsVfxPoolBehaviour;
    Platform::Handle<Platform::GameObject> _stepsVfxParent;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
