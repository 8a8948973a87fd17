// A container whose quests run one after the other. At its start it takes the
// source's saved record, restores the quest the record names and follows it:
// counts raise the saved amount while it runs, completion and reward are
// written down, a reward moves on to the next quest (started on the next
// frame, so the chain never waits for a restart) and, after the last one, the
// container reports itself rewarded. The record changes in memory; the
// next save writes it.
#pragma once

#include <memory>

#include "foundation/persistence/IPersistenceService.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "platform/tasks/Task.hpp"
#include "progression/quests/QuestContainer.hpp"
#include "progression/quests/QuestMessages.hpp"
#include "progression/quests/QuestStatePersistentComponent.hpp"

namespace Brackwell::Quests {

class QueueQuestContainer : public Platform::ComponentBase<QueueQuestContainer, QuestContainer>, public Platform::IInjectable {
public:
    QueueQuestContainer() = default;
    QueueQuestContainer(const QueueQuestContainer& other) : ComponentBase(other), Platform::IInjectable(other) {}
    ~QueueQuestContainer() override;

    const std::shared_ptr<const QuestSourcePersistenceId>& SourceId() const override { return _sourceId; }
    // The source's record, once started.
    const std::shared_ptr<QuestStatePersistentComponent>& Record() const { return _record; }

    void Construct(std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> persistence,
                   std::shared_ptr<Platform::MessageBroker> messages,
                   std::shared_ptr<const QuestSourcePersistenceId> sourceId);
    void Construct(Platform::Resolver& resolver) override;
    void Start() override;
    void OnDestroy() override;

    template <class V>
    void Fields(V&) {}

private:
    bool IsCurrent(const IQuest* quest) const;
    void OnCounted(const QuestTargetCounted& message);
    void OnStateChanged(const QuestStateChanged& message);
    void InitCurrent();
    static Platform::Task<> InitNextAsync(Platform::Handle<QueueQuestContainer> self, int questIndex, Platform::CancellationToken ct);

    std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> _persistence;
    std::shared_ptr<Platform::MessageBroker> _messages;
    std::shared_ptr<const QuestSourcePersistenceId> _sourceId;
    std::shared_ptr<QuestStatePersistentComponent> _record;
    Platform::CompositeDisposable _subscriptions;
};

} // namespace Brackwell::Quests
