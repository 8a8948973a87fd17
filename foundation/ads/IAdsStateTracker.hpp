// An analytics tracker of rewarded-video events: Run starts it, Dispose stops it.
#pragma once

namespace Brackwell::Utils::Ads {

class IAdsStateTracker {
public:
    virtual ~IAdsStateTracker() = default;
    virtual void Run() = 0;
    virtual void Dispose() = 0;
};

} // namespace Brackwell::Utils::Ads
