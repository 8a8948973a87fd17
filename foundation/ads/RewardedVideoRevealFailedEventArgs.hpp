// A started rewarded video failed to appear.
#pragma once

#include <optional>
#include <string>

#include "foundation/ads/IErrorCodeAccess.hpp"
#include "foundation/ads/IMessageAccess.hpp"
#include "foundation/ads/INetworkNameAccess.hpp"
#include "foundation/ads/IPlacementAccess.hpp"

namespace Brackwell::Utils::Ads {

class IRewardedVideoService;

class RewardedVideoRevealFailedEventArgs : public IPlacementAccess,
                                           public INetworkNameAccess,
                                           public IMessageAccess,
                                           public IErrorCodeAccess {
public:
    RewardedVideoRevealFailedEventArgs(IRewardedVideoService* service, std::string placement)
        : _service(service), _placement(std::move(placement)) {}
    RewardedVideoRevealFailedEventArgs(IRewardedVideoService* service, std::string placement, std::string networkName,
                                       std::string message, std::optional<int> errorCode)
        : _service(service),
          _placement(std::move(placement)),
          _networkName(std::move(networkName)),
          _message(std::move(message)),
          _errorCode(errorCode) {}

    IRewardedVideoService* Service() const { return _service; }
    const std::string& Placement() const override { return _placement; }
    bool TryGetNetworkName(std::string& networkName) const override;
    bool TryGetMessage(std::string& message) const override;
    bool TryGetErrorCode(int& errorCode) const override;

    RewardedVideoRevealFailedEventArgs WithNetworkName(std::string networkName) const {
        auto copy = *this;
        copy._networkName = std::move(networkName);
        return copy;
    }
    RewardedVideoRevealFailedEventArgs WithMessage(std::string message) const {
        auto copy = *this;
        copy._message = std::move(message);
        return copy;
    }
    RewardedVideoRevealFailedEventArgs WithErrorCode(std::optional<int> errorCode) const {
        auto copy = *this;
        copy._errorCode = errorCode;
        return copy;
    }

    // "_networkName: <name>, _message: <message>, _errorCode: <code>, Placement: <placement>"
    std::string ToString() const;

private:
    IRewardedVideoService* _service;
    std::string _placement;
    std::string _networkName;
    std::string _message;
    std::optional<int> _errorCode;
};

} // namespace Brackwell::Utils::Ads
