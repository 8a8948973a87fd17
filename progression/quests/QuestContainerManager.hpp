// Runs one quest chain: makes the container the saved record names, waits
// until it reports its last quest rewarded, pauses NextQuestStartDelay
// seconds of game time, moves the record on to the next container and
// destroys the finished one; past the last container the chain rests. The
// loop starts with the manager's object and ends with it.
// Content: "NextQuestStartDelay" (seconds, at least 0).
#pragma once

#include <memory>

#include "foundation/persistence/IPersistenceService.hpp"
#include "platform/core/CancellationToken.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "platform/tasks/Task.hpp"
#include "progression/quests/QuestContainerFactory.hpp"
#include "progression/quests/QuestContainerManagerData.hpp"
#include "shell/settings/QuestSourcePersistenceId.hpp"

namespace Brackwell::Quests {

class QuestContainerManager : public Platform::ComponentBase<QuestContainerManager>, public Platform::IInjectable {
public:
    QuestContainerManager() = default;
    QuestContainerManager(const QuestContainerManager& other)
        : ComponentBase(other), Platform::IInjectable(other), _nextQuestStartDelay(other._nextQuestStartDelay) {}

    const std::shared_ptr<const QuestSourcePersistenceId>& QuestSourceId() const { return _sourceId; }
    // The container running now, if any.
    QuestContainer* CurrentContainer() const { return _current.Get(); }
    std::string GetQuestContainerReadableName(int index) const;

    void Construct(std::shared_ptr<Platform::MessageBroker> messages,
                   std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> persistence,
                   std::shared_ptr<QuestContainerFactory> factory, std::shared_ptr<const QuestContainerManagerData> data,
                   std::shared_ptr<const QuestSourcePersistenceId> sourceId);
    void Construct(Platform::Resolver& resolver) override;
    void Start() override;

    template <class V>
    void Fields(V& v);

private:
    static Platform::Task<> RunLoopAsync(Platform::Handle<QuestContainerManager> self, Platform::CancellationToken ct);

    float _nextQuestStartDelay = 0;
    std::shared_ptr<Platform::MessageBroker> _messages;
    std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> _persistence;
    std::shared_ptr<QuestContainerFactory> _factory;
    std::shared_ptr<const QuestContainerManagerData> _data;
    std::shared_ptr<const QuestSourcePersistenceId> _sourceId;
    Platform::Handle<QuestContainer> _current;
};

} // namespace Brackwell::Quests
