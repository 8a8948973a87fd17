// Keeps a quest's pointer in step with the quest: once at start for the
// state it has, then at each of its state changes.
// Content: "Quest" ({"ref": ...} a quest, required), "View" ({"ref": ...} its QuestView, required).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "progression/quests/QuestBase.hpp"
#include "progression/quests/QuestView.hpp"

namespace Brackwell::Quests {

class QuestPresenter : public Platform::ComponentBase<QuestPresenter>, public Platform::IInjectable {
public:
    QuestPresenter() = default;
    QuestPresenter(const QuestPresenter& other)
        : ComponentBase(other), Platform::IInjectable(other), _quest(other._quest), _view(other._view) {}
    ~QuestPresenter() override { _subscription.Dispose(); }

    void Construct(std::shared_ptr<Platform::MessageBroker> messages) { _messages = std::move(messages); }
    void Construct(Platform::Resolver& resolver) override;
    void Start() override;
    void OnDestroy() override { _subscription.Dispose(); }

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<QuestBase> _quest;
    Platform::Handle<QuestView> _view;
    std::shared_ptr<Platform::MessageBroker> _messages;
    Platform::Disposable _subscription;
};

} // namespace Brackwell::Quests
