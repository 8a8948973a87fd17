// The base of every saved component. A kind names itself and its members for
// the save file through DOCKMERE_REGISTER(PersistenceKind, ...) (PersistentComponentRegistry.hpp).
#pragma once

namespace Brackwell::Utils::Persistence {

class PersistentComponent {
public:
    virtual ~PersistentComponent() = default;
};

} // namespace Brackwell::Utils::Persistence
