// The bubble of a passenger queuing at a counter: the counter's product,
// shown for a while and hidden for a while on a loop (each drawn once from
// its range). It leaves the bubble alone when it ends, so the loop runs on
// until the counter's own state takes the bubble over.
// Content: "Popup" (required), "ProductPopupDuration", "ProductPopupInterval"
// ({"Min": s, "Max": s}).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "shell/utils/RangeFloat.hpp"
#include "world/ai/AiStateBase.hpp"
#include "world/customers/CustomerPopup.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class BecomeFirstInProductExchangerQueueState
    : public Platform::ComponentBase<BecomeFirstInProductExchangerQueueState, Ai::AiStateBase> {
public:
    void OnEnable() override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<CustomerPopup> _popup;
    ::Brackwell::Utils::RangeFloat _productPopupDuration{2.0f, 2.0f};
    ::Brackwell::Utils::RangeFloat _productPopupInterval{1.0f, 1.0f};
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
