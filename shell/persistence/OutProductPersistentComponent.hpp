// A saved output stock: a converter's output and the sender that hands it out.
#pragma once

#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/persistence/JsonPersistentComponentKind.hpp"

namespace Brackwell::Dockmere::Persistence {

class OutProductPersistentComponent : public ProductPersistentComponent {};

inline const JsonPersistentComponentKind<OutProductPersistentComponent> OutProductPersistentComponentKind{DockmereComponentName("OutProductPersistentComponent")};

} // namespace Brackwell::Dockmere::Persistence
