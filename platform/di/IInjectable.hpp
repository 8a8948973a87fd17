// A scene component that takes its collaborators from the container after it
// is created and before its first awake.
#pragma once

namespace Brackwell::Platform {

class Resolver;

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Construct(Resolver& resolver) = 0;
};

} // namespace Brackwell::Platform
