/*
 * Turns an unlocker state into active flags on two lists of objects. CreatePresenter hands out a
 * small presenter that holds only a handle to the view; its Init applies the state without
 * animation and its ChangeStateAsync with it, both through Apply.
 */
#include "level/unlockers/UnlockerActivationView.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/ui/ShowHideRoot.hpp"

namespace Brackwell::Dockmere::Level {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, UnlockerActivationView, "UnlockerActivationView");

template <class V>
void UnlockerActivationView::Fields(V& v) {
    UnlockerStateView::Fields(v);
    v.Field("GosWhenNotLocking", _gosWhenNotLocking).Field("GosWhenLocking", _gosWhenLocking);
}

DOCKMERE_FIELDS(UnlockerActivationView);

namespace {

void Switch(GameObject& object, bool active, bool animated) {
    // Read before SetActive, which would make the object look as if it had been active all along.
    // An object that is already active does not grow in again.
    const bool appears = active && !object.ActiveSelf();
    object.SetActive(active);
    if (!appears || !animated) return;
    if (auto* showHide = object.GetComponent<Ui::ShowHideRoot>()) {
        // Put into the hidden state without animation first, so the animated showing starts from
        // there.
        showHide->SetShowing(false, false);
        showHide->SetShowing(true, true);
    }
}

class Presenter final : public IUnlockerStatePresenter {
public:
    explicit Presenter(UnlockerActivationView& view) : _view(view) {}

    void Init(UnlockerState state) override {
        if (auto* view = _view.Get()) view->Apply(state, false);
    }
    Task<> ChangeStateAsync(UnlockerState state, CancellationToken ct) override {
        // A cancelled change leaves the objects as they were.
        ct.ThrowIfCancellationRequested();
        if (auto* view = _view.Get()) view->Apply(state, true);
        co_return;
    }

private:
    Handle<UnlockerActivationView> _view;
};

} // namespace

// For NotVisible both hiding passes run and neither showing pass does. An object in both lists
// that goes from Locking to NotLocking is hidden by the second pass and shown by the third, so it
// counts as newly appearing and grows in.
void UnlockerActivationView::Apply(UnlockerState state, bool animated) const {
    // Hidden first, so an object in both lists ends as the state asks.
    for (const auto& handle : _gosWhenNotLocking)
        if (auto* o = handle.Get(); o && state != UnlockerState::NotLocking) Switch(*o, false, animated);
    for (const auto& handle : _gosWhenLocking)
        if (auto* o = handle.Get(); o && state != UnlockerState::Locking) Switch(*o, false, animated);
    for (const auto& handle : _gosWhenNotLocking)
        if (auto* o = handle.Get(); o && state == UnlockerState::NotLocking) Switch(*o, true, animated);
    for (const auto& handle : _gosWhenLocking)
        if (auto* o = handle.Get(); o && state == UnlockerState::Locking) Switch(*o, true, animated);
}

std::shared_ptr<IUnlockerStatePresenter> UnlockerActivationView::CreatePresenter(Container&) {
    return std::make_shared<Presenter>(*this);
}

} // namespace Brackwell::Dockmere::Level
