// The one quest kind: counts the progress reports (QuestTargetCompleted) whose
// target equals its data's target and walks None -> Running -> Completed ->
// Rewarded. Every successful move publishes QuestStateChanged and renames the
// object "<name>_<State>". Counting starts with the object and stops once the
// quest completes.
// Content: QuestBase's fields, "Data" ({"data": ...} a QuestData, required),
// "IsRewardedAutomatically" (default true).
#pragma once

#include <memory>
#include <string>

#include "level/quests/QuestTargetCompleted.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/Container.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "progression/quests/QuestBase.hpp"

namespace Brackwell::Quests {

class Quest : public Platform::ComponentBase<Quest, QuestBase>, public Platform::IInjectable {
public:
    Quest() = default;
    // A copy has the settings, not the progress or the subscription.
    Quest(const Quest& other);
    ~Quest() override;

    const QuestData* Data() const override { return _data.get(); }
    QuestState State() const override { return _state; }
    int Amount() const override { return _amount; }
    const std::shared_ptr<const QuestSourcePersistenceId>& SourceId() const override { return _sourceId; }
    bool IsRewardedAutomatically() const { return _isRewardedAutomatically; }
    bool IsCounting() const { return !_targetSubscription.IsDisposed(); }

    bool TrySetState(QuestState state, bool force) override;
    void Init(QuestState state, int amount) override;
    void ForceCompletionIfPossible() override;

    // Without a scene: the broker, the scope handed to targets and rewards,
    // and the source id (tests; the scene's injection calls Construct).
    void Construct(std::shared_ptr<Platform::MessageBroker> messages, std::shared_ptr<Platform::Container> container,
                   std::shared_ptr<const QuestSourcePersistenceId> sourceId);
    void Construct(Platform::Resolver& resolver) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v);

private:
    bool IsCompleted() const;
    void Subscribe();
    void StopCounting();
    void OnTargetCompleted(const QuestTargetCompleted& message);
    void Publish();

    std::shared_ptr<const QuestData> _data;
    bool _isRewardedAutomatically = true;
    int _amount = 0;
    QuestState _state = QuestState::None;
    std::shared_ptr<Platform::MessageBroker> _messages;
    std::weak_ptr<Platform::Container> _container;
    std::shared_ptr<const QuestSourcePersistenceId> _sourceId;
    Platform::Disposable _targetSubscription;
    std::string _originalName;
    bool _awoken = false;
};

} // namespace Brackwell::Quests
