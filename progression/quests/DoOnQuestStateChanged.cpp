/*
 * Start either reacts at once or subscribes through the broker resolved in Construct, which must
 * therefore run first. Both paths go through React, which stops standard exceptions from reaching
 * the caller. The subscription captures a raw this, so OnDestroy and the destructor both dispose
 * it.
 */
#include "progression/quests/DoOnQuestStateChanged.hpp"

#include <exception>
#include <string>

#include "foundation/extensions/TypeTaggedLogger.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "progression/quests/QuestMessages.hpp"

namespace Brackwell::Dockmere::Quests {

using ::Brackwell::Quests::QuestStateChanged;

DoOnQuestStateChanged::~DoOnQuestStateChanged() { _subscription.Dispose(); }

void DoOnQuestStateChanged::Construct(Platform::Resolver& resolver) {
    _messages = resolver.Resolve<Platform::MessageBroker>();
}

void DoOnQuestStateChanged::Start() {
    auto* quest = _quest.Get();
    if (!quest) return;
    if (quest->State() == _state) {
        React();
        return;
    }
    if (!_messages) return;
    // Used only for comparing addresses; the state is read through the message's own quest, after
    // the match.
    const ::Brackwell::Quests::IQuest* watched = quest;
    _subscription = _messages->Receive<QuestStateChanged>().Subscribe([this, watched](const QuestStateChanged& message) {
        if (message.Quest == watched && message.Quest->State() == _state) React();
    });
}

void DoOnQuestStateChanged::OnDestroy() { _subscription.Dispose(); }

void DoOnQuestStateChanged::React() {
    try {
        OnQuestStateChanged();
    } catch (const std::exception& error) {
        ::Brackwell::Utils::Logging::TypeTaggedLogger<DoOnQuestStateChanged>::SelfLogError(
            TypeTag() + " on '" + GetGameObject().Name() + "' failed: " + error.what());
    }
}

} // namespace Brackwell::Dockmere::Quests
