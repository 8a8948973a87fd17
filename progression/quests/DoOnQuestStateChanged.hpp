// The base of the scene reactions to a quest's state: when the reaction
// starts it reacts once if its quest already is in State, otherwise it
// reacts to every later move of that quest into State. A failing reaction is
// logged and ends that one call; the quest and the other receivers go on.
// Kinds derive as ComponentBase<Kind, DoOnQuestStateChanged>.
// Content: "Quest" ({"ref": ...} a quest, required), "State" (default "Running").
#pragma once

#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "progression/quests/QuestBase.hpp"

namespace Brackwell::Dockmere::Quests {

class DoOnQuestStateChanged : public Platform::Component, public Platform::IInjectable {
public:
    ~DoOnQuestStateChanged() override;

    ::Brackwell::Quests::QuestBase* Quest() const { return _quest.Get(); }
    ::Brackwell::Quests::QuestState State() const { return _state; }

    void Construct(Platform::Resolver& resolver) override;
    void Start() override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        v.Required("Quest", _quest).Field("State", _state);
    }

protected:
    DoOnQuestStateChanged() = default;
    DoOnQuestStateChanged(const DoOnQuestStateChanged& other)
        : Component(other), Platform::IInjectable(other), _quest(other._quest), _state(other._state) {}

    virtual void OnQuestStateChanged() {}

private:
    void React();

    Platform::Handle<::Brackwell::Quests::QuestBase> _quest;
    ::Brackwell::Quests::QuestState _state = ::Brackwell::Quests::QuestState::Running;
    std::shared_ptr<Platform::MessageBroker> _messages;
    Platform::Disposable _subscription;
};

} // namespace Brackwell::Dockmere::Quests
