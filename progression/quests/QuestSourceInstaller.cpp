/*
 * Fills a quest source's scope with ready-made single instances: its id, its chain data, the
 * container factory and the reward anchor. The required fields are checked before the first bind,
 * so a missing one throws while nothing has been bound yet. Nothing is created lazily here; what
 * the scope hands out exists once this returns.
 */
#include "progression/quests/QuestSourceInstaller.hpp"

#include "platform/core/Exceptions.hpp"
#include "platform/di/Container.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Quests {

DOCKMERE_REGISTER(Component, QuestSourceInstaller, "QuestSourceInstaller");

template <class V>
void QuestSourceInstaller::Fields(V& v) {
    v.Required("SourceId", _sourceId)
        .Required("QuestContainerManagerData", _questContainerManagerData)
        .Required("Root", _root)
        .Field("RewardPositionAnchor", _rewardPositionAnchor);
}

DOCKMERE_FIELDS(QuestSourceInstaller);

void QuestSourceInstaller::InstallBindings(Platform::Container& container) {
    if (!_sourceId) throw Platform::ArgumentNull("SourceId");
    if (!_questContainerManagerData) throw Platform::ArgumentNull("QuestContainerManagerData");
    if (!_root) throw Platform::ArgumentNull("Root");
    // Ids and data assets are shared read-only; the scope hands them out as
    // they are and nobody writes through them.
    container.Bind<QuestSourcePersistenceId>()
        .ToSelf()
        .FromInstance(std::const_pointer_cast<QuestSourcePersistenceId>(_sourceId))
        .AsSingle();
    container.Bind<QuestContainerManagerData>()
        .ToSelf()
        .FromInstance(std::const_pointer_cast<QuestContainerManagerData>(_questContainerManagerData))
        .AsSingle();
    // The factory is given the manager's game object, not the manager itself. The check on _root
    // above must stay ahead of this dereference.
    Platform::Handle<Platform::GameObject> root(&_root.Get()->GetGameObject());
    container.Bind<QuestContainerFactory>().ToSelf().FromInstance(std::make_shared<QuestContainerFactory>(root)).AsSingle();
    // The anchor field is optional, so the struct is bound even around an empty handle; users must
    // test the handle before following it.
    container.Bind<QuestRewardPositionAnchor>()
        .ToSelf()
        .FromInstance(std::make_shared<QuestRewardPositionAnchor>(QuestRewardPositionAnchor{_rewardPositionAnchor}))
        .AsSingle();
}

} // namespace Brackwell::Quests
