// The flights started from one departure area.
#pragma once

#include "shell/persistence/ReactiveValuePersistentComponent.hpp"
#include "foundation/persistence/IShouldSerialize.hpp"

namespace Brackwell::Dockmere::Persistence {

class DeparturesStartedPersistentComponent : public ReactiveValuePersistentComponent<int>, public ::Brackwell::Utils::Persistence::IShouldSerialize {
public:
    // Left out of the file while nothing is counted.
    bool ShouldSerialize() const override { return Value() != 0; }
};

} // namespace Brackwell::Dockmere::Persistence
