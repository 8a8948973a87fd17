/*
 * Gives the revealed record the same network and placement text as a click.
 */
#include "foundation/ads/RewardedVideoHasRevealedEventArgs.hpp"

namespace Brackwell::Utils::Ads {

std::string RewardedVideoHasRevealedEventArgs::ToString() const { return NetworkAndPlacementText(); }

} // namespace Brackwell::Utils::Ads
