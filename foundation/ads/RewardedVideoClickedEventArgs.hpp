// The viewer clicked a rewarded video.
#pragma once

#include <string>

#include "foundation/ads/INetworkNameAccess.hpp"
#include "foundation/ads/IPlacementAccess.hpp"

namespace Brackwell::Utils::Ads {

class IRewardedVideoService;

class RewardedVideoClickedEventArgs : public IPlacementAccess, public INetworkNameAccess {
public:
    RewardedVideoClickedEventArgs(IRewardedVideoService* service, std::string placement, std::string networkName = {})
        : _service(service), _placement(std::move(placement)), _networkName(std::move(networkName)) {}

    IRewardedVideoService* Service() const { return _service; }
    const std::string& Placement() const override { return _placement; }
    bool TryGetNetworkName(std::string& networkName) const override;

    RewardedVideoClickedEventArgs WithNetworkName(std::string networkName) const {
        auto copy = *this;
        copy._networkName = std::move(networkName);
        return copy;
    }

    // "_networkName: <name or N/A>, Placement: <placement>"
    std::string ToString() const;

private:
    IRewardedVideoService* _service;
    std::string _placement;
    std::string _networkName;
};

} // namespace Brackwell::Utils::Ads
