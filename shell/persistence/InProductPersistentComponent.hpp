// A converter's saved input stock.
#pragma once

#include "shell/persistence/ProductPersistentComponent.hpp"

namespace Brackwell::Dockmere::Persistence {

class InProductPersistentComponent : public ProductPersistentComponent {};

} // namespace Brackwell::Dockmere::Persistence
