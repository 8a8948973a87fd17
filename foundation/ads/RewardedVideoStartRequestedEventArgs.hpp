// A start request and its answer, raised for every StartRewardedVideo call.
#pragma once

#include <string>

#include "foundation/ads/IPlacementAccess.hpp"
#include "foundation/ads/RewardedVideoStartResult.hpp"

namespace Brackwell::Utils::Ads {

class IRewardedVideoService;

class RewardedVideoStartRequestedEventArgs : public IPlacementAccess {
public:
    // service: the raiser; not owned, it outlives its events.
    RewardedVideoStartRequestedEventArgs(IRewardedVideoService* service, std::string placement,
                                         RewardedVideoStartResult result)
        : _service(service), _placement(std::move(placement)), _result(result) {}

    IRewardedVideoService* Service() const { return _service; }
    const std::string& Placement() const override { return _placement; }
    RewardedVideoStartResult Result() const { return _result; }

    // "Result: <result>, Placement: <placement>"
    std::string ToString() const;

private:
    IRewardedVideoService* _service;
    std::string _placement;
    RewardedVideoStartResult _result;
};

} // namespace Brackwell::Utils::Ads
