/*
 * Keeps a running count of watched videos in the preferences. Run subscribes to dismissals, and
 * each Watched one reads the stored number, adds one and writes it back, so no second copy in
 * memory can drift from it.
 */
#include "foundation/ads/RewardedVideosWatchCountService.hpp"

#include <limits>

namespace Brackwell::Utils::Ads {

RewardedVideosWatchCountService::RewardedVideosWatchCountService(
    std::shared_ptr<Prefs::IPrefsService> prefsService, std::string prefsKey,
    std::shared_ptr<IRewardedVideoService> rewardedVideoService)
    : _prefsService(std::move(prefsService)),
      _prefsKey(std::move(prefsKey)),
      _rewardedVideoService(std::move(rewardedVideoService)) {}

void RewardedVideosWatchCountService::Run() {
    // The handler captures this, so the subscription must end before the object does.
    _subscription = _rewardedVideoService->RewardedVideoDismissed().Subscribe(
        [this](const RewardedVideoDismissedEventArgs& record) { OnDismissed(record); });
}

// Gives 0 until the first watched video has been stored.
int RewardedVideosWatchCountService::GetWatchCount() const { return _prefsService->GetInt(_prefsKey, 0); }

void RewardedVideosWatchCountService::OnDismissed(const RewardedVideoDismissedEventArgs& record) {
    if (record.ShowResult() != RewardedVideoShowResult::Watched) return;
    // With 4 stored, a Watched dismissal writes 5, while a Canceled one has already returned
    // above.
    const int count = GetWatchCount();
    // A count at the limit stays there rather than wrapping to a negative number.
    if (count == std::numeric_limits<int>::max()) return;
    _prefsService->SetInt(_prefsKey, count + 1);
}

} // namespace Brackwell::Utils::Ads
