/*
 * Gives the click record the base's network and placement text unchanged.
 */
#include "foundation/ads/RewardedVideoClickedEventArgs.hpp"

namespace Brackwell::Utils::Ads {

std::string RewardedVideoClickedEventArgs::ToString() const { return NetworkAndPlacementText(); }

} // namespace Brackwell::Utils::Ads
