#include "shell/ui/SettingsButtonView.hpp"

#include "platform/core/CloneContext.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Ui {

DOCKMERE_REGISTER(Component, SettingsButtonView, "SettingsButtonView");

void SettingsButtonView::SetActive(bool active) { GetGameObject().SetActive(active); }

Platform::Observable<Platform::Unit> SettingsButtonView::OnClickAsObservable() const {
    if (auto* button = _button.Get()) return button->OnClickAsObservable();
    return Platform::Empty<Platform::Unit>();
}

void SettingsButtonView::ReadFields(Platform::FieldReader& reader) { reader.Field("Button", _button); }

void SettingsButtonView::RemapHandles(Platform::CloneContext& context) { context.RemapInPlace(_button); }

} // namespace Brackwell::Dockmere::Ui
