/*
 * Hands out the details of a failed reveal. Each Try method writes its out parameter only when it
 * returns true, so a default set by the caller survives a false answer.
 */
#include "foundation/ads/RewardedVideoRevealFailedEventArgs.hpp"

#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Utils::Ads {

bool RewardedVideoRevealFailedEventArgs::TryGetMessage(std::string& message) const {
    // An empty message counts as no message.
    if (_message.empty()) return false;
    message = _message;
    return true;
}

bool RewardedVideoRevealFailedEventArgs::TryGetErrorCode(int& errorCode) const {
    // Tests for presence, not for zero: a stored code of 0 is handed out with true.
    if (!_errorCode) return false;
    errorCode = *_errorCode;
    return true;
}

std::string RewardedVideoRevealFailedEventArgs::ToString() const {
    return Platform::CompositeFormat::Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}", "_networkName", NetworkName(),
                                             "_message", _message, "_errorCode", _errorCode, "Placement", Placement());
}

} // namespace Brackwell::Utils::Ads
