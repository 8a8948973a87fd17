#include "foundation/ads/RewardedVideoHasRevealedEventArgs.hpp"

namespace Brackwell::Utils::Ads {

bool RewardedVideoHasRevealedEventArgs::TryGetNetworkName(std::string& networkName) const {
    if (_networkName.empty()) return false;
    networkName = _networkName;
    return true;
}

std::string RewardedVideoHasRevealedEventArgs::ToString() const {
    return "_networkName: " + (_networkName.empty() ? std::string("N/A") : _networkName) + ", Placement: " + _placement;
}

} // namespace Brackwell::Utils::Ads
