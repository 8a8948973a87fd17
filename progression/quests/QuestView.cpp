/*
 * Turns a quest's state into a pointer over its target: Running shows it, Completed hides it, None
 * and Rewarded leave things as they are. UpdateView looks up the target position through the
 * container, adds the quest's offset and hands the sum to ShowIndicator. CreateCameraTarget shares
 * that position lookup but adds no offset, which is left to its caller.
 */
#include "progression/quests/QuestView.hpp"

#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Quests {

DOCKMERE_REGISTER(Component, QuestView, "QuestView");

template <class V>
void QuestView::Fields(V& v) {
    v.Required("IndicatorTemplate", _indicatorTemplate);
}

DOCKMERE_FIELDS(QuestView);

void QuestView::Construct(Platform::Resolver& resolver) { _container = resolver.Scope().shared_from_this(); }

namespace {

// Falls back to the origin when the quest has no data or target, or when the container is gone, so
// callers get a position in each case.
Platform::Vector3 TargetPosition(QuestBase& quest, Platform::Resolver* container) {
    const QuestData* data = quest.Data();
    if (!data || !data->Target() || !container) return Platform::Vector3(0.0f);
    return data->Target()->GetPosition(*container);
}

} // namespace

void QuestView::UpdateView(QuestBase& quest) {
    switch (quest.State()) {
    case QuestState::Running:
        if (quest.ShowIndicator()) {
            auto container = _container.lock();
            ShowIndicator(TargetPosition(quest, container.get()) + quest.IndicatorOffset());
        }
        break;
    case QuestState::Completed:
        if (quest.ShowIndicator()) HideIndicator();
        break;
    case QuestState::None:
    case QuestState::Rewarded:
        break;
    }
}

void QuestView::ShowIndicator(const Platform::Vector3& position) {
    // Lets go of the old pointer first, so a second Running update leaves one tracked pointer; the
    // old one may still be playing its hide animation.
    HideIndicator();
    Platform::GameObject& made = _indicatorTemplate.Instantiate(&GetGameObject());
    made.GetTransform().SetPosition(position);
    _indicator = Platform::Handle<IndicatorView>(made.GetComponent<IndicatorView>());
    // The copy is already in the scene at this point, so it has to be destroyed before the throw
    // or it would stay there untracked.
    if (!_indicator) {
        Platform::Destroy(made);
        throw Platform::InvalidOperation("The quest pointer template '" + _indicatorTemplate.Name() + "' has no IndicatorView");
    }
}

void QuestView::HideIndicator() {
    IndicatorView* indicator = _indicator.Get();
    // Cleared before the animation ends, so Indicator() reports none at once and a second hide
    // returns early.
    _indicator = {};
    if (!indicator) return;
    Platform::Handle<Platform::GameObject> pointer(&indicator->GetGameObject());
    // Tied to the pointer's own object rather than this view, so the subscription lasts as long as
    // the thing it has to destroy.
    Platform::AddTo(indicator->HideAnimatedAsObservable().Subscribe([pointer](const Platform::Unit&) {
        if (Platform::GameObject* shown = pointer.Get(); shown && !shown->IsDestroyRequested()) Platform::Destroy(*shown);
    }),
                    indicator->GetGameObject());
}

Platform::GameObject& QuestView::CreateCameraTarget(QuestBase& quest, Platform::Resolver* container, const std::string& name) {
    Platform::GameObject& target = quest.GetGameObject().GetScene().CreateObject(name, &quest.GetGameObject());
    target.GetTransform().SetPosition(TargetPosition(quest, container));
    return target;
}

} // namespace Brackwell::Quests
