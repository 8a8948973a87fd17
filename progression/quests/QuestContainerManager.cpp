/*
 * Drives a quest chain as one coroutine that Start launches and the object's destroy token
 * cancels. Each round reads the container index from the saved record, creates that container,
 * waits for its rewarded message and the delay, then advances the record. The record is thus the
 * loop's only position, and a restart resumes from it. Construct has to run before Start, which
 * throws if a dependency is missing.
 */
#include "progression/quests/QuestContainerManager.hpp"

#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/ObservableAwait.hpp"
#include "platform/tasks/Waits.hpp"
#include "progression/quests/QuestMessages.hpp"
#include "progression/quests/QuestStatePersistentComponent.hpp"

namespace Brackwell::Quests {

using ::Brackwell::Utils::Persistence::IPersistenceService;
using ::Brackwell::Utils::Persistence::PersistenceServiceExtension;

DOCKMERE_REGISTER(Component, QuestContainerManager, "QuestContainerManager");

template <class V>
void QuestContainerManager::Fields(V& v) {
    v.Field("NextQuestStartDelay", _nextQuestStartDelay, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(QuestContainerManager);

void QuestContainerManager::Construct(std::shared_ptr<Platform::MessageBroker> messages,
                                      std::shared_ptr<IPersistenceService> persistence,
                                      std::shared_ptr<QuestContainerFactory> factory,
                                      std::shared_ptr<const QuestContainerManagerData> data,
                                      std::shared_ptr<const QuestSourcePersistenceId> sourceId) {
    _messages = std::move(messages);
    _persistence = std::move(persistence);
    _factory = std::move(factory);
    _data = std::move(data);
    _sourceId = std::move(sourceId);
}

void QuestContainerManager::Construct(Platform::Resolver& resolver) {
    Construct(resolver.Resolve<Platform::MessageBroker>(), resolver.Resolve<IPersistenceService>(),
              resolver.Resolve<QuestContainerFactory>(), resolver.Resolve<QuestContainerManagerData>(),
              resolver.Resolve<QuestSourcePersistenceId>());
}

std::string QuestContainerManager::GetQuestContainerReadableName(int index) const {
    // The data's Get throws on a negative index, so that case is answered here with an empty name,
    // as is an index past the end.
    if (!_data || index < 0) return {};
    const Platform::TemplateRef* found = _data->Get(index);
    return found ? found->Name() : std::string();
}

void QuestContainerManager::Start() {
    if (!_messages || !_persistence || !_factory || !_data || !_sourceId) {
        throw Platform::InvalidOperation("The quest container manager on '" + GetGameObject().Name() +
                                         "' was not injected");
    }
    // The loop gets a handle rather than this, since it can be suspended while the manager is
    // destroyed.
    Platform::Forget(RunLoopAsync(Platform::Handle<QuestContainerManager>(this), GetGameObject().DestroyToken()));
    _messages->Publish(QuestContainerManagerStarted{this});
}

Platform::Task<> QuestContainerManager::RunLoopAsync(Platform::Handle<QuestContainerManager> self,
                                                     Platform::CancellationToken ct) {
    QuestContainerManager* manager = self.Get();
    if (!manager) co_return;
    auto record = PersistenceServiceExtension::GetOrAddComponent<QuestStatePersistentComponent>(*manager->_persistence,
                                                                                               manager->_sourceId);
    // Local copies keep these services alive across the waits without touching the manager again.
    // The delay is copied as well, so a later change to the field does not reach a running loop.
    auto messages = manager->_messages;
    auto factory = manager->_factory;
    auto data = manager->_data;
    const double delay = manager->_nextQuestStartDelay;
    while (!ct.IsCancellationRequested()) {
        const Platform::TemplateRef* containerTemplate = data->Get(record->QuestContainerIndex);
        // With three templates, finishing index 2 moves the record to 3, which has no template,
        // and the loop ends here.
        if (!containerTemplate) co_return;
        QuestContainer& made = factory->Create(*containerTemplate, record->QuestContainerIndex);
        Platform::Handle<QuestContainer> container(&made);
        if (QuestContainerManager* m = self.Get()) m->_current = container;
        // Used just for comparing addresses, so it stays harmless if the container is destroyed
        // during the wait. The filter is needed because other chains may report on the same
        // broker.
        IQuestContainer* identity = &made;
        auto rewarded = Platform::FirstAsync(
            messages->Receive<QuestContainerRewarded>().Where(
                [identity](const QuestContainerRewarded& message) { return message.Container == identity; }),
            ct);
        co_await rewarded;
        co_await Platform::Delay(delay, ct);
        record->Reset();
        // Until the delay has passed the record still names the finished container; it advances
        // before that container is destroyed.
        record->QuestContainerIndex += 1;
        // The container may have gone during the waits, so it is reached through its handle again.
        if (QuestContainer* finished = container.Get()) Platform::Destroy(finished->GetGameObject());
        if (QuestContainerManager* m = self.Get()) m->_current = {};
    }
}

} // namespace Brackwell::Quests
