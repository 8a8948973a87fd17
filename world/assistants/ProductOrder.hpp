// What a carry assistant is fetching: a product and how many the flight
// lacked when the order was made.
#pragma once

#include "world/assistants/IAssistantWorkplace.hpp"

namespace Brackwell::Dockmere::Gameplay::Assistants {

struct ProductOrder {
    ProductIdPtr Id;
    int Amount = 0;
};

} // namespace Brackwell::Dockmere::Gameplay::Assistants
