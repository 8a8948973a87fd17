// A started rewarded video failed to appear.
#pragma once

#include <optional>
#include <string>

#include "foundation/ads/IErrorCodeAccess.hpp"
#include "foundation/ads/IMessageAccess.hpp"
#include "foundation/ads/RewardedVideoEventArgsBase.hpp"

namespace Brackwell::Utils::Ads {

// Carries one failed reveal to its handlers. The service, placement and network name go to the
// base, while the message and error code are held here, may each be missing, and can be read
// through their access interfaces without knowing this type.
class RewardedVideoRevealFailedEventArgs : public RewardedVideoEventArgsBase<RewardedVideoRevealFailedEventArgs>,
                                           public IMessageAccess,
                                           public IErrorCodeAccess {
public:
    // Leaves the network name and message empty and the code unset, so both Try methods return
    // false until a With method fills them in.
    RewardedVideoRevealFailedEventArgs(IRewardedVideoService* service, std::string placement)
        : RewardedVideoEventArgsBase(service, std::move(placement), {}) {}
    RewardedVideoRevealFailedEventArgs(IRewardedVideoService* service, std::string placement, std::string networkName,
                                       std::string message, std::optional<int> errorCode)
        : RewardedVideoEventArgsBase(service, std::move(placement), std::move(networkName)),
          _message(std::move(message)),
          _errorCode(errorCode) {}

    bool TryGetMessage(std::string& message) const override;
    bool TryGetErrorCode(int& errorCode) const override;

    // Changes a copy and leaves this record as it was, so calls can be chained and a record
    // already passed to handlers stays the same.
    RewardedVideoRevealFailedEventArgs WithMessage(std::string message) const {
        auto copy = *this;
        copy._message = std::move(message);
        return copy;
    }
    // Passing nullopt removes the code from the copy.
    RewardedVideoRevealFailedEventArgs WithErrorCode(std::optional<int> errorCode) const {
        auto copy = *this;
        copy._errorCode = errorCode;
        return copy;
    }

    // "_networkName: <name>, _message: <message>, _errorCode: <code>, Placement: <placement>"
    std::string ToString() const;

private:
    std::string _message;
    // Optional because 0 is a possible code and could not also mean "none".
    std::optional<int> _errorCode;
};

} // namespace Brackwell::Utils::Ads
