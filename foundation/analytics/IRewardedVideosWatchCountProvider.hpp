// The number of rewarded videos watched to the end, over all runs. Declared
// here so the common payload can report it while the counter itself lives
// with the rewarded-video code, which builds on analytics.
#pragma once

namespace Brackwell::Utils::Analytics {

class IRewardedVideosWatchCountProvider {
public:
    virtual ~IRewardedVideosWatchCountProvider() = default;
    virtual int GetWatchCount() const = 0;
};

} // namespace Brackwell::Utils::Analytics
