/*
 * Passes on the clicks of a rewarded-video button and adds that button to the fields of the
 * loading look it extends.
 */
#include "shell/ui/RewardedVideoButton.hpp"

#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Dockmere::Ui {

using namespace Brackwell::Platform;

DOCKMERE_REGISTER(Component, RewardedVideoButton, "RewardedVideoButton");

Observable<Unit> RewardedVideoButton::OnClickAsObservable() const {
    Button* button = _button.Get();
    return button ? button->OnClickAsObservable() : Empty<Unit>();
}

template <class V>
void RewardedVideoButton::Fields(V& v) {
    // The base's fields must be visited here too; without this call the two roots would stay unset
    // and the look would never switch.
    RewardedVideoLoadingView::Fields(v);
    v.Required("Button", _button);
}

DOCKMERE_FIELDS(RewardedVideoButton);

} // namespace Brackwell::Dockmere::Ui
