#include "foundation/ads/RewardedVideoClickedEventArgs.hpp"

namespace Brackwell::Utils::Ads {

bool RewardedVideoClickedEventArgs::TryGetNetworkName(std::string& networkName) const {
    if (_networkName.empty()) return false;
    networkName = _networkName;
    return true;
}

std::string RewardedVideoClickedEventArgs::ToString() const {
    return "_networkName: " + (_networkName.empty() ? std::string("N/A") : _networkName) + ", Placement: " + _placement;
}

} // namespace Brackwell::Utils::Ads
