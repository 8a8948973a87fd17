/*
 * Fills the passenger's bubble once, at the moment the state is enabled. The product comes from
 * the counter on the task's blackboard, so a counter set later is not noticed until the next
 * enable.
 */
#include "world/customers/BecomeFirstInProductExchangerQueueState.hpp"

#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/ai/CustomerTaskBase.hpp"
#include "world/customers/CustomerBlackboard.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Component, BecomeFirstInProductExchangerQueueState, "BecomeFirstInProductExchangerQueueState");

template <class V>
void BecomeFirstInProductExchangerQueueState::Fields(V& v) {
    v.Required("Popup", _popup)
        .Field("ProductPopupDuration", _productPopupDuration)
        .Field("ProductPopupInterval", _productPopupInterval);
}

DOCKMERE_FIELDS(BecomeFirstInProductExchangerQueueState);

void BecomeFirstInProductExchangerQueueState::OnEnable() {
    CustomerPopup* popup = _popup.Get();
    // The cast gives null under a task without a CustomerBlackboard, and the bubble is then left
    // as it was.
    auto* task = dynamic_cast<Ai::CustomerTaskBase<CustomerBlackboard>*>(Task());
    if (!popup || !task) return;
    IProductExchangerTarget* counter = task->Blackboard().ProductExchangerTarget.Get();
    if (!counter || !counter->OutProductId()) return;
    popup->SetProductIcon(*counter->OutProductId());
    // The default ranges have equal ends: 2 s shown, 1 s hidden.
    popup->Show(_productPopupDuration.GetRandom(), _productPopupInterval.GetRandom());
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
