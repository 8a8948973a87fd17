// Fills one scope with bindings. A scope runs its installers in the listed
// order before anything in it can be resolved.
#pragma once

namespace Brackwell::Platform {

class Container;

class IInstaller {
public:
    virtual ~IInstaller() = default;
    virtual void InstallBindings(Container& container) = 0;
};

} // namespace Brackwell::Platform
