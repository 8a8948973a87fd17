/*
 * Turns a start request and its answer into one line of text, the result first and then the
 * placement.
 */
#include "foundation/ads/RewardedVideoStartRequestedEventArgs.hpp"

#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Utils::Ads {

std::string RewardedVideoStartRequestedEventArgs::ToString() const {
    return Platform::CompositeFormat::Format("{0}: {1}, {2}: {3}", "Result", _result, "Placement", _placement);
}

} // namespace Brackwell::Utils::Ads
