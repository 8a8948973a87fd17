// A converter's saved input stock.
#pragma once

#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/persistence/JsonPersistentComponentKind.hpp"

namespace Brackwell::Dockmere::Persistence {

class InProductPersistentComponent : public ProductPersistentComponent {};

inline const JsonPersistentComponentKind<InProductPersistentComponent> InProductPersistentComponentKind{DockmereComponentName("InProductPersistentComponent")};

} // namespace Brackwell::Dockmere::Persistence
