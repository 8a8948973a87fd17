/*
 * Publishes the level's assistant services to the scene container, each as one shared instance
 * reachable by its own type and by its interface.
 */
#include "level/assistants/AssistantInstaller.hpp"

#include "level/assistants/LevelAssistantLevel.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/assistants/AssistantGeneratorService.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, AssistantInstaller, "AssistantInstaller");

template <class V>
void AssistantInstaller::Fields(V& v) {
    v.Field("GeneratorRoots", _generatorRoots).Field("CharacterRoot", _characterRoot);
}

DOCKMERE_FIELDS(AssistantInstaller);

void AssistantInstaller::InstallBindings(Platform::Container& container) {
    container.Bind<LevelAssistantLevel>().ToSelfAnd<Gameplay::Assistants::IAssistantLevel>().AsSingle();
    // The roots are put into the params when this runs, not when the service is first resolved, so
    // the fields must already hold their scene values by then.
    container.Bind<Gameplay::Assistants::AssistantGeneratorService>()
        .ToSelfAnd<Gameplay::Assistants::IAssistantGeneratorService>()
        .AsSingle()
        .WithArguments(Gameplay::Assistants::AssistantGeneratorServiceParams{_generatorRoots, _characterRoot});
}

} // namespace Brackwell::Dockmere::Level
