#include "shell/ui/RewardedVideoButton.hpp"

#include "platform/core/CloneContext.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, RewardedVideoButton, "RewardedVideoButton");

Observable<Unit> RewardedVideoButton::OnClickAsObservable() const {
    Button* button = _button.Get();
    return button ? button->OnClickAsObservable() : Empty<Unit>();
}

void RewardedVideoButton::ReadFields(FieldReader& reader) {
    RewardedVideoLoadingView::ReadFields(reader);
    reader.Required("_button", _button);
}

void RewardedVideoButton::RemapHandles(CloneContext& context) {
    RewardedVideoLoadingView::RemapHandles(context);
    context.RemapInPlace(_button);
}

} // namespace Brackwell::Dockmere::Ui
