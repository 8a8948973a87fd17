/*
 * Draws the quest's current state on Start, before the broker check so that it happens even
 * without a broker, then redraws on each QuestStateChanged that names this quest.
 */
#include "progression/quests/QuestPresenter.hpp"

#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "progression/quests/QuestMessages.hpp"

namespace Brackwell::Quests {

DOCKMERE_REGISTER(Component, QuestPresenter, "QuestPresenter");

template <class V>
void QuestPresenter::Fields(V& v) {
    v.Required("Quest", _quest).Required("View", _view);
}

DOCKMERE_FIELDS(QuestPresenter);

void QuestPresenter::Construct(Platform::Resolver& resolver) { Construct(resolver.Resolve<Platform::MessageBroker>()); }

void QuestPresenter::Start() {
    QuestBase* quest = _quest.Get();
    QuestView* view = _view.Get();
    if (!quest || !view) return;
    view->UpdateView(*quest);
    if (!_messages) return;
    const IQuest* watched = quest;
    // The captured pointer serves only for comparing identity. The handles are resolved again at
    // each delivery, because the quest or the view may be gone by then.
    _subscription = _messages->Receive<QuestStateChanged>().Subscribe([this, watched](const QuestStateChanged& message) {
        if (message.Quest != watched) return;
        QuestBase* q = _quest.Get();
        QuestView* v = _view.Get();
        if (q && v) v->UpdateView(*q);
    });
}

} // namespace Brackwell::Quests
