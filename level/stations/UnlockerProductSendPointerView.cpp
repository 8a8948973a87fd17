/*
 * Puts a pointer object into the scene when an unlocker changes to NotLocking and removes it after
 * a matching send. The view only holds the parts; CreatePresenter wraps a handle to it in a
 * presenter, which starts a coroutine on the state change. The coroutine makes the indicator,
 * waits for the sender's stream to yield the wanted character type, plays the hide animation and
 * destroys the object. The made object is kept by handle and looked up again after each wait,
 * since it may be gone by then.
 */
#include "level/stations/UnlockerProductSendPointerView.hpp"

#include "level/unlockers/UnlockPointerIndicator.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/ObservableAwait.hpp"

namespace Brackwell::Dockmere::Level {

using namespace Brackwell::Platform;
using Gameplay::Characters::CharacterTypeId;

DOCKMERE_REGISTER(Component, UnlockerProductSendPointerView, "UnlockerProductSendPointerView");

template <class V>
void UnlockerProductSendPointerView::Fields(V& v) {
    v.Required("ProductSender", _productSender)
        .Required("CharacterTypeId", _characterTypeId)
        .Required("IndicatorViewTemplate", _indicatorViewTemplate)
        .Field("IndicatorViewParent", _indicatorViewParent);
}

DOCKMERE_FIELDS(UnlockerProductSendPointerView);

GameObject& UnlockerProductSendPointerView::IndicatorParent() const {
    GameObject* parent = _indicatorViewParent.Get();
    return parent ? *parent : GetGameObject();
}

namespace {

// Shows the pointer until the sender serves a character of the type, then
// hides and destroys it.
Task<> PointUntilSentAsync(Handle<UnlockerProductSendPointerView> viewHandle, CancellationToken ct) {
    UnlockerProductSendPointerView* view = viewHandle.Get();
    if (!view) co_return;
    GameObject& made = view->IndicatorTemplate().Instantiate(&view->IndicatorParent());
    Handle<GameObject> pointer(&made);
    // Without a sender there is nothing to wait for, so the pointer goes straight to its hide
    // step.
    if (ProductSender* sender = view->Sender()) {
        std::shared_ptr<const CharacterTypeId> wanted = view->CharacterTypeId();
        // The filter owns the wanted id, so it does not need the view to stay alive during the
        // wait. A null id on either side never matches.
        auto served = sender->OnSendAsObservable().Where([wanted](const std::shared_ptr<const CharacterTypeId>& type) {
            return wanted && type && wanted->Equals(type.get());
        });
        co_await FirstAsync(served, ct);
    }
    GameObject* shown = pointer.Get();
    if (!shown) co_return;
    if (auto* indicator = shown->GetComponent<UnlockPointerIndicator>()) {
        co_await FirstAsync(indicator->HideAnimatedAsObservable(), ct);
    }
    if (GameObject* left = pointer.Get()) Destroy(*left);
}

class SendPointerPresenter final : public IUnlockerStatePresenter {
public:
    explicit SendPointerPresenter(Handle<UnlockerProductSendPointerView> view) : _view(std::move(view)) {}
    // The initial state shows nothing: a spot that starts as NotLocking gets no pointer, only a
    // later change to it does.
    void Init(UnlockerState) override {}
    Task<> ChangeStateAsync(UnlockerState state, CancellationToken ct) override {
        ct.ThrowIfCancellationRequested();
        // The unlocker awaits this change before the next presenter's, so awaiting the send here
        // would hold the others up until a character is served.
        if (state == UnlockerState::NotLocking) Forget(PointUntilSentAsync(_view, ct));
        co_return;
    }

private:
    Handle<UnlockerProductSendPointerView> _view;
};

} // namespace

std::shared_ptr<IUnlockerStatePresenter> UnlockerProductSendPointerView::CreatePresenter(Container&) {
    return std::make_shared<SendPointerPresenter>(Handle<UnlockerProductSendPointerView>(this));
}

} // namespace Brackwell::Dockmere::Level
