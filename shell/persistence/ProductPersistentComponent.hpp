// The saved amount of one product: a wallet currency, a station's stock, a reward pile.
#pragma once

#include "shell/persistence/ReactiveValuePersistentComponent.hpp"

namespace Brackwell::Dockmere::Persistence {

class ProductPersistentComponent : public ReactiveValuePersistentComponent<int> {};

} // namespace Brackwell::Dockmere::Persistence
