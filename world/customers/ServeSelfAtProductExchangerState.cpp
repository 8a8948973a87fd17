/*
 * Links the popup to the exchange progress of the current task from OnEnable until OnDisable. The
 * popup is not shown explicitly here; it is only handed to the binding together with the progress.
 */
#include "world/customers/ServeSelfAtProductExchangerState.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/customers/ServeSelfAtProductExchangerTask.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Component, ServeSelfAtProductExchangerState, "ServeSelfAtProductExchangerState");

template <class V>
void ServeSelfAtProductExchangerState::Fields(V& v) {
    v.Required("Popup", _popup);
}

DOCKMERE_FIELDS(ServeSelfAtProductExchangerState);

void ServeSelfAtProductExchangerState::OnEnable() {
    CustomerPopup* popup = _popup.Get();
    auto* task = dynamic_cast<ServeSelfAtProductExchangerTask*>(Task());
    if (popup && task) _binding.Bind(*popup, task->ExchangeProgress());
}

void ServeSelfAtProductExchangerState::OnDisable() {
    // Runs even when OnEnable bound nothing, and comes before Hide so the popup is already
    // detached from the progress.
    _binding.Unbind();
    if (CustomerPopup* popup = _popup.Get()) popup->Hide();
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
