// Implemented by a saved component that may decline being written: while
// ShouldSerialize is false the file leaves it out.
#pragma once

namespace Brackwell::Utils::Persistence {

class IShouldSerialize {
public:
    virtual ~IShouldSerialize() = default;
    virtual bool ShouldSerialize() const = 0;
};

} // namespace Brackwell::Utils::Persistence
