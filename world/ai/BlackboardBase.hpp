// Base of the character blackboards: plain components on a character's root
// that its behaviour-tree tasks read and write. It holds nothing itself.
//     class CustomerBlackboard : public ComponentBase<CustomerBlackboard, BlackboardBase> { ... };
#pragma once

#include "platform/core/Component.hpp"

namespace Brackwell::Dockmere::Gameplay::Ai {

class BlackboardBase : public Platform::Component {
protected:
    BlackboardBase() = default;
    BlackboardBase(const BlackboardBase&) = default;
};

} // namespace Brackwell::Dockmere::Gameplay::Ai
