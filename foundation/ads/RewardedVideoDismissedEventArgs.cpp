/*
 * Builds the dismissal's text form from label and value pairs in one format string: even indexes
 * are labels, odd ones the values that follow them.
 */
#include "foundation/ads/RewardedVideoDismissedEventArgs.hpp"

#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Utils::Ads {

std::string RewardedVideoDismissedEventArgs::ToString() const {
    return Platform::CompositeFormat::Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "ShowResult", _showResult,
                                             "_networkName", NetworkNameOrNotAvailable(), "Placement", Placement(),
                                             "IsClicked", _isClicked);
}

} // namespace Brackwell::Utils::Ads
