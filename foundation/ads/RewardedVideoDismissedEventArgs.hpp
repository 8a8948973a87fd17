// A rewarded video closed, watched to the end or not.
#pragma once

#include <optional>
#include <string>

#include "foundation/ads/IClickedStateAccess.hpp"
#include "foundation/ads/RewardedVideoEventArgsBase.hpp"
#include "foundation/ads/RewardedVideoShowResult.hpp"

namespace Brackwell::Utils::Ads {

// Adds click state to the placement and network access of the base, which is how AdsMessages comes
// to consider "is_clicked" for this record.
class RewardedVideoDismissedEventArgs : public RewardedVideoEventArgsBase<RewardedVideoDismissedEventArgs>,
                                        public IClickedStateAccess {
public:
    // For a dismissal with no click or network details: the state stays unknown and the name
    // empty, so both are left out of the analytics message.
    RewardedVideoDismissedEventArgs(IRewardedVideoService* service, std::string placement,
                                    RewardedVideoShowResult showResult)
        : RewardedVideoEventArgsBase(service, std::move(placement), {}), _showResult(showResult) {}
    RewardedVideoDismissedEventArgs(IRewardedVideoService* service, std::string placement,
                                    RewardedVideoShowResult showResult, std::optional<bool> isClicked,
                                    std::string networkName)
        : RewardedVideoEventArgsBase(service, std::move(placement), std::move(networkName)),
          _showResult(showResult),
          _isClicked(isClicked) {}

    RewardedVideoShowResult ShowResult() const { return _showResult; }
    std::optional<bool> IsClicked() const override { return _isClicked; }

    // Returns a changed copy and leaves this record as it was. It can only set a known state, not
    // return it to unknown.
    RewardedVideoDismissedEventArgs WithClickStatus(bool isClicked) const {
        auto copy = *this;
        copy._isClicked = isClicked;
        return copy;
    }

    // "ShowResult: <result>, _networkName: <name or N/A>, Placement: <placement>, IsClicked: <state>"
    std::string ToString() const;

private:
    RewardedVideoShowResult _showResult;
    // Three states: empty is unknown, which differs from a known false.
    std::optional<bool> _isClicked;
};

} // namespace Brackwell::Utils::Ads
