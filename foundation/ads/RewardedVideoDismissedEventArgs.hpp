// A rewarded video closed, watched to the end or not.
#pragma once

#include <optional>
#include <string>

#include "foundation/ads/IClickedStateAccess.hpp"
#include "foundation/ads/INetworkNameAccess.hpp"
#include "foundation/ads/IPlacementAccess.hpp"
#include "foundation/ads/RewardedVideoShowResult.hpp"

namespace Brackwell::Utils::Ads {

class IRewardedVideoService;

class RewardedVideoDismissedEventArgs : public IPlacementAccess, public IClickedStateAccess, public INetworkNameAccess {
public:
    RewardedVideoDismissedEventArgs(IRewardedVideoService* service, std::string placement,
                                    RewardedVideoShowResult showResult)
        : _service(service), _placement(std::move(placement)), _showResult(showResult) {}
    RewardedVideoDismissedEventArgs(IRewardedVideoService* service, std::string placement,
                                    RewardedVideoShowResult showResult, std::optional<bool> isClicked,
                                    std::string networkName)
        : _service(service),
          _placement(std::move(placement)),
          _showResult(showResult),
          _isClicked(isClicked),
          _networkName(std::move(networkName)) {}

    IRewardedVideoService* Service() const { return _service; }
    const std::string& Placement() const override { return _placement; }
    RewardedVideoShowResult ShowResult() const { return _showResult; }
    std::optional<bool> IsClicked() const override { return _isClicked; }
    bool TryGetNetworkName(std::string& networkName) const override;

    RewardedVideoDismissedEventArgs WithClickStatus(bool isClicked) const {
        auto copy = *this;
        copy._isClicked = isClicked;
        return copy;
    }
    RewardedVideoDismissedEventArgs WithNetworkName(std::string networkName) const {
        auto copy = *this;
        copy._networkName = std::move(networkName);
        return copy;
    }

    // "ShowResult: <result>, _networkName: <name or N/A>, Placement: <placement>, IsClicked: <state>"
    std::string ToString() const;

private:
    IRewardedVideoService* _service;
    std::string _placement;
    RewardedVideoShowResult _showResult;
    std::optional<bool> _isClicked;
    std::string _networkName;
};

} // namespace Brackwell::Utils::Ads
