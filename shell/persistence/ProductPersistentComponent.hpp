// The saved amount of one product: a wallet currency, a station's stock, a reward pile.
#pragma once

#include "shell/persistence/ReactiveValuePersistentComponent.hpp"
#include "shell/persistence/JsonPersistentComponentKind.hpp"

namespace Brackwell::Dockmere::Persistence {

class ProductPersistentComponent : public ReactiveValuePersistentComponent<int> {};

inline const JsonPersistentComponentKind<ProductPersistentComponent> ProductPersistentComponentKind{DockmereComponentName("ProductPersistentComponent")};

} // namespace Brackwell::Dockmere::Persistence
