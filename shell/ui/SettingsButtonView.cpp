/*
 * Shows or hides the settings button's object and passes on its clicks.
 */
#include "shell/ui/SettingsButtonView.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Ui {

DOCKMERE_REGISTER(Component, SettingsButtonView, "SettingsButtonView");

void SettingsButtonView::SetActive(bool active) { GetGameObject().SetActive(active); }

Platform::Observable<Platform::Unit> SettingsButtonView::OnClickAsObservable() const {
    // The button is looked up at the call, so a stream taken while it is missing completes without
    // a click and does not pick up a later button.
    if (auto* button = _button.Get()) return button->OnClickAsObservable();
    return Platform::Empty<Platform::Unit>();
}

// Read with Field, not Required, so the button may be left out; OnClickAsObservable covers that
// case.
template <class V>
void SettingsButtonView::Fields(V& v) { v.Field("Button", _button); }

DOCKMERE_FIELDS(SettingsButtonView);

} // namespace Brackwell::Dockmere::Ui
