/*
 * Holds the failure record's three optional reads and its text form. Each read returns false and
 * leaves the caller's variable untouched when the value is absent.
 */
#include "foundation/ads/RewardedVideoLoadFailedEventArgs.hpp"

#include "platform/text/CompositeFormat.hpp"

namespace Brackwell::Utils::Ads {

bool RewardedVideoLoadFailedEventArgs::TryGetMessage(std::string& message) const {
    // Empty text is the mark for no message; the two numbers use optionals instead, so 0 remains a
    // real value.
    if (_message.empty()) return false;
    message = _message;
    return true;
}

bool RewardedVideoLoadFailedEventArgs::TryGetErrorCode(int& errorCode) const {
    if (!_errorCode) return false;
    errorCode = *_errorCode;
    return true;
}

bool RewardedVideoLoadFailedEventArgs::TryGetAttempt(int& attempt) const {
    if (!_attempt) return false;
    attempt = *_attempt;
    return true;
}

std::string RewardedVideoLoadFailedEventArgs::ToString() const {
    return Platform::CompositeFormat::Format("{0}: {1}, {2}: {3}, {4}: {5}", "_message", _message, "_errorCode",
                                             _errorCode, "_attempt", _attempt);
}

} // namespace Brackwell::Utils::Ads
