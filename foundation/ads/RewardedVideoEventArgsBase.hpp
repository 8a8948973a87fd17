// What the placed rewarded-video records share: the raising service, the
// placement and the ad network's name, with the copy that swaps the name and
// hands back the concrete record.
#pragma once

#include <string>
#include <utility>

#include "foundation/ads/INetworkNameAccess.hpp"
#include "foundation/ads/IPlacementAccess.hpp"

namespace Brackwell::Utils::Ads {

class IRewardedVideoService;

template <class Derived>
class RewardedVideoEventArgsBase : public IPlacementAccess, public INetworkNameAccess {
public:
    IRewardedVideoService* Service() const { return _service; }
    const std::string& Placement() const override { return _placement; }

    // An empty name counts as none.
    bool TryGetNetworkName(std::string& networkName) const override {
        if (_networkName.empty()) return false;
        networkName = _networkName;
        return true;
    }

    Derived WithNetworkName(std::string networkName) const {
        Derived copy = static_cast<const Derived&>(*this);
        static_cast<RewardedVideoEventArgsBase&>(copy)._networkName = std::move(networkName);
        return copy;
    }

protected:
    // service: the raiser; not owned, it outlives its events.
    RewardedVideoEventArgsBase(IRewardedVideoService* service, std::string placement, std::string networkName)
        : _service(service), _placement(std::move(placement)), _networkName(std::move(networkName)) {}

    const std::string& NetworkName() const { return _networkName; }
    // The name for text forms, "N/A" when there is none.
    std::string NetworkNameOrNotAvailable() const { return _networkName.empty() ? std::string("N/A") : _networkName; }
    // "_networkName: <name or N/A>, Placement: <placement>"
    std::string NetworkAndPlacementText() const {
        return "_networkName: " + NetworkNameOrNotAvailable() + ", Placement: " + _placement;
    }

private:
    IRewardedVideoService* _service;
    std::string _placement;
    std::string _networkName;
};

} // namespace Brackwell::Utils::Ads
