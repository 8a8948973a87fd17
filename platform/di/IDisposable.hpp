// A bound service that releases what it holds when its scope ends. The
// container calls Dispose only when the binding lists IDisposable among its types.
#pragma once

namespace Brackwell::Platform {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace Brackwell::Platform
