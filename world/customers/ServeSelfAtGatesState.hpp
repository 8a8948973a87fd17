// The bubble of a passenger at the head of the gate queue: the plane, shown
// and hidden on a loop while it waits, then a progress bar that fills with
// the gate's service time. Content: "Popup" (required),
// "AirplanePopupDuration", "AirplanePopupInterval" ({"Min": s, "Max": s}).
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "shell/utils/RangeFloat.hpp"
#include "world/ai/AiStateBase.hpp"
#include "world/customers/CustomerPopup.hpp"
#include "world/customers/ProgressPopupBinding.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class ServeSelfAtGatesState : public Platform::ComponentBase<ServeSelfAtGatesState, Ai::AiStateBase> {
public:
    ServeSelfAtGatesState() = default;
    ServeSelfAtGatesState(const ServeSelfAtGatesState& other)
        : ComponentBase(other), _popup(other._popup), _airplanePopupDuration(other._airplanePopupDuration),
          _airplanePopupInterval(other._airplanePopupInterval) {}

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<CustomerPopup> _popup;
    ::Brackwell::Utils::RangeFloat _airplanePopupDuration{2.0f, 2.0f};
    ::Brackwell::Utils::RangeFloat _airplanePopupInterval{1.0f, 1.0f};
    ProgressPopupBinding _binding;
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
