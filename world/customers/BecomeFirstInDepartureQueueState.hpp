// The look of a passenger queuing at the gate: its object is switched on
// while the passenger queues, which is all it does.
#pragma once

#include "platform/core/ComponentBase.hpp"
#include "world/ai/AiStateBase.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

class BecomeFirstInDepartureQueueState : public Platform::ComponentBase<BecomeFirstInDepartureQueueState, Ai::AiStateBase> {
public:
    template <class V>
    void Fields(V&) {}
};

} // namespace Brackwell::Dockmere::Gameplay::Characters
