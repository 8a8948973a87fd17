// One entry of a saved object: a component and the kind name the file gave it
// (the file writer derives the name from the component's kind instead).
#pragma once

#include <memory>
#include <string>

#include "foundation/persistence/PersistentComponent.hpp"

namespace Brackwell::Utils::Persistence {

struct ComponentBinding {
    std::string Name;
    std::shared_ptr<PersistentComponent> Component;
};

} // namespace Brackwell::Utils::Persistence
