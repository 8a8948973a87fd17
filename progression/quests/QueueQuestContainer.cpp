/*
 * Plays a container's quests one at a time, with the saved record deciding which quest is current,
 * its state and its count. Start fetches the record, subscribes to quest messages, reports the
 * container started and initialises the current quest. From then on messages drive it: counts add
 * to the amount, Completed is stored, and Rewarded advances the index and either schedules the
 * next quest or reports the container rewarded. Messages about a quest that is not current are
 * ignored.
 */
#include "progression/quests/QueueQuestContainer.hpp"

#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/Waits.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Quests {

using ::Brackwell::Utils::Persistence::IPersistenceService;
using ::Brackwell::Utils::Persistence::PersistenceServiceExtension;

DOCKMERE_REGISTER(Component, QueueQuestContainer, "QueueQuestContainer");
DOCKMERE_FIELDS(QueueQuestContainer);

QueueQuestContainer::~QueueQuestContainer() { _subscriptions.Dispose(); }

void QueueQuestContainer::Construct(std::shared_ptr<IPersistenceService> persistence,
                                    std::shared_ptr<Platform::MessageBroker> messages,
                                    std::shared_ptr<const QuestSourcePersistenceId> sourceId) {
    _persistence = std::move(persistence);
    _messages = std::move(messages);
    _sourceId = std::move(sourceId);
}

void QueueQuestContainer::Construct(Platform::Resolver& resolver) {
    Construct(resolver.Resolve<IPersistenceService>(), resolver.Resolve<Platform::MessageBroker>(),
              resolver.Resolve<QuestSourcePersistenceId>());
}

void QueueQuestContainer::Start() {
    if (!_persistence || !_messages || !_sourceId) {
        throw Platform::InvalidOperation("The quest container on '" + GetGameObject().Name() + "' was not injected");
    }
    _record = PersistenceServiceExtension::GetOrAddComponent<QuestStatePersistentComponent>(*_persistence, _sourceId);
    // Both subscriptions come before InitCurrent, so a message published while the quest is being
    // initialised is not missed.
    _subscriptions.Add(_messages->Receive<QuestTargetCounted>().Subscribe(
        [this](const QuestTargetCounted& message) { OnCounted(message); }));
    _subscriptions.Add(_messages->Receive<QuestStateChanged>().Subscribe(
        [this](const QuestStateChanged& message) { OnStateChanged(message); }));
    _messages->Publish(QuestContainerStarted{this, ContainerIndex()});
    InitCurrent();
}

void QueueQuestContainer::OnDestroy() { _subscriptions.Dispose(); }

bool QueueQuestContainer::IsCurrent(const IQuest* quest) const {
    return _record && quest && IndexOf(quest) == _record->QuestIndex;
}

void QueueQuestContainer::InitCurrent() {
    if (QuestBase* quest = QuestAt(_record->QuestIndex)) {
        quest->Init(_record->GetState(), _record->Amount);
    } else {
        // No quest at the saved index means the chain was already finished or is empty, so the
        // container reports itself rewarded straight away.
        _messages->Publish(QuestContainerRewarded{this, ContainerIndex()});
    }
}

Platform::Task<> QueueQuestContainer::InitNextAsync(Platform::Handle<QueueQuestContainer> self, int questIndex,
                                                   Platform::CancellationToken ct) {
    co_await Platform::NextFrame(ct);
    QueueQuestContainer* container = self.Get();
    // During the frame's wait the container may have been destroyed or the index may have moved
    // on; in either case this start is out of date and is dropped.
    if (container && container->_record && container->_record->QuestIndex == questIndex) container->InitCurrent();
}

void QueueQuestContainer::OnCounted(const QuestTargetCounted& message) {
    // The state test keeps counts that arrive after completion out of the saved amount. While
    // running, a count of 2 on a saved 3 gives 5.
    if (!IsCurrent(message.Quest) || message.Quest->State() != QuestState::Running) return;
    _record->Amount += message.Amount;
}

void QueueQuestContainer::OnStateChanged(const QuestStateChanged& message) {
    if (!IsCurrent(message.Quest)) return;
    const QuestState state = message.Quest->State();
    if (state == QuestState::Completed) {
        _record->State = static_cast<int>(state);
        _messages->Publish(QuestContainerCompleted{this, ContainerIndex()});
    } else if (state == QuestState::Rewarded) {
        // With three quests, a reward at index 1 moves it to 2, and that quest is scheduled. The
        // next reward makes it 3, which ends the container; the 3 stays in the record, so a later
        // start finds no quest there.
        _record->QuestIndex += 1;
        if (_record->QuestIndex >= static_cast<int>(Quests().size())) {
            _record->State = static_cast<int>(state);
            _messages->Publish(QuestContainerRewarded{this, ContainerIndex()});
        } else {
            // The next quest starts from nothing once this report has been
            // delivered, so the report that finished one quest is not
            // counted again by the next.
            _record->State = static_cast<int>(QuestState::Running);
            // Reset together with the index and not a frame later, so a save made in between
            // already describes the next quest, running from zero.
            _record->Amount = 0;
            Platform::Forget(InitNextAsync(Platform::Handle<QueueQuestContainer>(this), _record->QuestIndex,
                                           GetGameObject().DestroyToken()));
        }
    }
}

} // namespace Brackwell::Quests
