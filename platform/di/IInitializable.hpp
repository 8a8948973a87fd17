// A bound service that starts once its scope is wired. The container calls
// Initialize only when the binding lists IInitializable among its types.
#pragma once

namespace Brackwell::Platform {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

} // namespace Brackwell::Platform
