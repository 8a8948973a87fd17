// The bubble of a passenger being served at a counter: a progress bar that
// fills with the service time. Content: "Popup" (required).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "world/ai/AiStateBase.hpp"
#include "world/customers/CustomerPopup.hpp"
#include "world/customers/ProgressPopupBinding.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class ServeSelfAtProductExchangerState : public Platform::ComponentBase<ServeSelfAtProductExchangerState, Ai::AiStateBase> {
public:
    ServeSelfAtProductExchangerState() = default;
    ServeSelfAtProductExchangerState(const ServeSelfAtProductExchangerState& other) : ComponentBase(other), _popup(other._popup) {}

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<CustomerPopup> _popup;
    ProgressPopupBinding _binding;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
