// A saved output stock: a converter's output and the sender that hands it out.
#pragma once

#include "shell/persistence/ProductPersistentComponent.hpp"

namespace Brackwell::Dockmere::Persistence {

class OutProductPersistentComponent : public ProductPersistentComponent {};

} // namespace Brackwell::Dockmere::Persistence
