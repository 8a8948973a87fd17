// An analytics tracker of the app's state: Run starts it, Dispose stops it.
#pragma once

namespace Brackwell::Utils::Analytics {

class IAppStateTracker {
public:
    virtual ~IAppStateTracker() = default;
    virtual void Run() = 0;
    virtual void Dispose() = 0;
};

} // namespace Brackwell::Utils::Analytics
