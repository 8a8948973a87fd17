/*
 * Reads the scene references from content, then puts the template pool handle and the footstep
 * presenter factory into the container as single shared instances. It also registers the template
 * pool component, so content can name it.
 */
#include "world/characters/CharacterInstaller.hpp"

#include <memory>

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/characters/StepsVfxPresenterFactory.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Component, CharacterTemplatePoolBehaviour, "CharacterTemplatePoolBehaviour");
DOCKMERE_REGISTER(Component, CharacterInstaller, "CharacterInstaller");

template <class V>
void CharacterInstaller::Fields(V& v) {
    v.Required("CharacterTemplatePool", _characterTemplatePool)
        .Required("StepsVfxPool", _stepsVfxPoolBehaviour)
        .Field("StepsVfxParent", _stepsVfxParent);
}

DOCKMERE_FIELDS(CharacterInstaller);

void CharacterInstaller::InstallBindings(Platform::Container& container) {
    // Both pools are checked before the first binding, so an unset one stops the install with its
    // content key and leaves nothing half bound. The effect parent isn't checked, because it may
    // be unset.
    if (!_characterTemplatePool) throw Platform::ArgumentNull("CharacterTemplatePool");
    if (!_stepsVfxPoolBehaviour) throw Platform::ArgumentNull("StepsVfxPool");
    container.Bind<Platform::Handle<CharacterTemplatePoolBehaviour>>()
        .ToSelf()
        .FromInstance(std::make_shared<Platform::Handle<CharacterTemplatePoolBehaviour>>(_characterTemplatePool))
        .AsSingle();
    container.Bind<StepsVfxPresenterFactory>()
        .ToSelf()
        .AsSingle()
        .WithArguments(_stepsVfxPoolBehaviour, _stepsVfxParent);
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
