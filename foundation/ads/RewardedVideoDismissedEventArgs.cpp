#include "foundation/ads/RewardedVideoDismissedEventArgs.hpp"

#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Utils::Ads {

bool RewardedVideoDismissedEventArgs::TryGetNetworkName(std::string& networkName) const {
    if (_networkName.empty()) return false;
    networkName = _networkName;
    return true;
}

std::string RewardedVideoDismissedEventArgs::ToString() const {
    const std::string networkName = _networkName.empty() ? std::string("N/A") : _networkName;
    return Platform::CompositeFormat::Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "ShowResult", _showResult,
                                             "_networkName", networkName, "Placement", _placement, "IsClicked",
                                             _isClicked);
}

} // namespace Brackwell::Utils::Ads
