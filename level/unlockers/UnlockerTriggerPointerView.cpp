/*
 * Points the player to a trigger zone once the spot has opened. The presenter reacts to the change
 * to NotLocking by starting a detached task, which makes the indicator, waits for the zone, plays
 * the hide animation and destroys the indicator. Because that task outlives the call that started
 * it, it reaches scene objects through handles and looks them up again after a wait.
 */
#include "level/unlockers/UnlockerTriggerPointerView.hpp"

#include "level/quests/IndicatorView.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/ObservableAwait.hpp"
#include "world/triggers/TriggerReactiveExtensions.hpp"

namespace Brackwell::Dockmere::Level {

using namespace Brackwell::Platform;
using Gameplay::Triggers::TriggerReactiveExtensions;

DOCKMERE_REGISTER(Component, UnlockerTriggerPointerView, "UnlockerTriggerPointerView");

template <class V>
void UnlockerTriggerPointerView::Fields(V& v) {
    v.Required("PlayerTrigger", _playerTrigger)
        .Required("IndicatorViewTemplate", _indicatorViewTemplate)
        .Field("IndicatorViewParent", _indicatorViewParent);
}

DOCKMERE_FIELDS(UnlockerTriggerPointerView);

// The fallback also covers a parent that was set and has since been destroyed, because its handle
// then gives null.
GameObject& UnlockerTriggerPointerView::IndicatorParent() const {
    GameObject* parent = _indicatorViewParent.Get();
    return parent ? *parent : GetGameObject();
}

namespace {

// Shows the pointer until a character enters the zone, then hides and
// destroys it. Cancelled, it stops where it is and leaves the pointer to
// the scene's teardown.
Task<> PointUntilEnteredAsync(Handle<UnlockerTriggerPointerView> viewHandle, CancellationToken ct) {
    // The raw view pointer is used up to the first wait and not after it.
    UnlockerTriggerPointerView* view = viewHandle.Get();
    if (!view) co_return;
    GameObject& made = view->IndicatorTemplate().Instantiate(&view->IndicatorParent());
    Handle<GameObject> pointer(&made);
    Handle<Gameplay::Triggers::CharacterTrigger> zone(view->PlayerTrigger());
    // Without a living zone there is nothing to wait for, and the pointer goes straight on to
    // hiding.
    if (auto* trigger = zone.Get()) {
        const bool entered = co_await TriggerReactiveExtensions::TryWaitEnterAsync(*trigger, true, ct);
        (void)entered;
    }
    GameObject* shown = pointer.Get();
    if (!shown) co_return;
    // A pointer object without an IndicatorView has no hide animation and is destroyed at once.
    if (auto* indicator = shown->GetComponent<::Brackwell::Quests::IndicatorView>()) {
        co_await FirstAsync(indicator->HideAnimatedAsObservable(), ct);
    }
    // Looked up again because the object may have gone during the hide animation.
    if (GameObject* left = pointer.Get()) Destroy(*left);
}

class PointerPresenter final : public IUnlockerStatePresenter {
public:
    explicit PointerPresenter(Handle<UnlockerTriggerPointerView> view) : _view(std::move(view)) {}
    void Init(UnlockerState) override {}
    Task<> ChangeStateAsync(UnlockerState state, CancellationToken ct) override {
        ct.ThrowIfCancellationRequested();
        // The token is handed on, so cancelling the change also cancels the detached task, even
        // after this call has returned.
        if (state == UnlockerState::NotLocking) Forget(PointUntilEnteredAsync(_view, ct));
        co_return;
    }

private:
    Handle<UnlockerTriggerPointerView> _view;
};

} // namespace

std::shared_ptr<IUnlockerStatePresenter> UnlockerTriggerPointerView::CreatePresenter(Container&) {
    return std::make_shared<PointerPresenter>(Handle<UnlockerTriggerPointerView>(this));
}

} // namespace Brackwell::Dockmere::Level
