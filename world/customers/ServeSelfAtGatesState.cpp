/*
 * Ties the popup to the running task while this state is enabled: OnEnable starts the timed icon
 * and binds the seat progress, and OnDisable undoes both. Each call looks the popup up again, so
 * only the binding carries over between them.
 */
#include "world/customers/ServeSelfAtGatesState.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/customers/ServeSelfAtGateTask.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Component, ServeSelfAtGatesState, "ServeSelfAtGatesState");

template <class V>
void ServeSelfAtGatesState::Fields(V& v) {
    v.Required("Popup", _popup)
        .Field("AirplanePopupDuration", _airplanePopupDuration)
        .Field("AirplanePopupInterval", _airplanePopupInterval);
}

DOCKMERE_FIELDS(ServeSelfAtGatesState);

void ServeSelfAtGatesState::OnEnable() {
    CustomerPopup* popup = _popup.Get();
    auto* task = dynamic_cast<ServeSelfAtGateTask*>(Task());
    // A task of another type gives null from the cast, and then nothing is shown or bound.
    if (!popup || !task) return;
    popup->SetAirplaneIcon();
    popup->Show(_airplanePopupDuration.GetRandom(), _airplanePopupInterval.GetRandom());
    _binding.Bind(*popup, task->ReserveSeatProgress());
}

void ServeSelfAtGatesState::OnDisable() {
    _binding.Unbind();
    if (CustomerPopup* popup = _popup.Get()) popup->Hide();
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
