// Counts the rewarded videos watched to the end, in the preferences, so the
// count survives restarts. Added to the service's dismissal event before the
// analytics trackers, it has counted a video by the time "reward_shown" is
// reported.
#pragma once

#include <memory>
#include <string>

#include "foundation/ads/IRewardedVideoService.hpp"
#include "foundation/analytics/IRewardedVideosWatchCountProvider.hpp"
#include "foundation/prefs/IPrefsService.hpp"
#include "platform/core/Disposable.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Ads {

class RewardedVideosWatchCountService : public Analytics::IRewardedVideosWatchCountProvider {
public:
    DOCKMERE_INJECT(RewardedVideosWatchCountService, std::shared_ptr<Prefs::IPrefsService>, std::string,
                    std::shared_ptr<IRewardedVideoService>)
    RewardedVideosWatchCountService(std::shared_ptr<Prefs::IPrefsService> prefsService, std::string prefsKey,
                                    std::shared_ptr<IRewardedVideoService> rewardedVideoService);

    void Run();
    int GetWatchCount() const override;
    void Dispose() { _subscription.Dispose(); }

private:
    void OnDismissed(const RewardedVideoDismissedEventArgs& record);

    std::shared_ptr<Prefs::IPrefsService> _prefsService;
    std::string _prefsKey;
    std::shared_ptr<IRewardedVideoService> _rewardedVideoService;
    Platform::Disposable _subscription;
};

} // namespace Brackwell::Utils::Ads
