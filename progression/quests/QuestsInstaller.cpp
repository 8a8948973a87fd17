/*
 * Binds the gameplay scene's quest services and the list of source objects they work on, each as a
 * single instance.
 */
#include "progression/quests/QuestsInstaller.hpp"

#include "platform/di/Container.hpp"
#include "platform/di/IDisposable.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "progression/quests/ActiveQuestRewarder.hpp"
#include "progression/quests/DockmereQuestService.hpp"
#include "progression/quests/IQuestService.hpp"
#include "progression/quests/LevelQuestTargetLocator.hpp"
#include "progression/quests/QuestSources.hpp"

namespace Brackwell::Dockmere::Quests {

DOCKMERE_REGISTER(Component, QuestsInstaller, "QuestsInstaller");

template <class V>
void QuestsInstaller::Fields(V& v) {
    // Not marked as required, so a scene may leave the list out; the service then has no source to
    // activate.
    v.Field("Sources", _sources);
}

DOCKMERE_FIELDS(QuestsInstaller);

void QuestsInstaller::InstallBindings(Platform::Container& container) {
    // The vector is copied into a new QuestSources, so later changes to _sources do not reach the
    // bound list.
    container.Bind<::Brackwell::Quests::QuestSources>()
        .ToSelf()
        .FromInstance(std::make_shared<::Brackwell::Quests::QuestSources>(::Brackwell::Quests::QuestSources{_sources}))
        .AsSingle();
    // Bound under both interfaces as one single, so the object disposed of is the same one that
    // runs the quests.
    container.Bind<DockmereQuestService>().To<::Brackwell::Quests::IQuestService, Platform::IDisposable>().AsSingle();
    container.Bind<ActiveQuestRewarder>().To<Gameplay::Env::IActiveQuestRewarder>().AsSingle();
    container.Bind<LevelQuestTargetLocator>().To<IQuestTargetLocator>().AsSingle();
}

} // namespace Brackwell::Dockmere::Quests
