// The free-reward tuning (data asset "FreeRewardConfig"): the cooldown
// before each reward, how long a reward stays claimable, the multiplier of
// the common reward, and how many departures must have started overall
// before the feature starts.
#pragma once

#include "platform/scene_io/DataAsset.hpp"

namespace Brackwell::Dockmere::FreeReward {

class FreeRewardConfig : public Platform::DataAsset {
public:
    FreeRewardConfig() = default;
    FreeRewardConfig(float cooldown, float duration, float multiplier, float startAfterDepartureCount)
        : _cooldown(cooldown),
          _duration(duration),
          _multiplier(multiplier),
          _startAfterDepartureCount(startAfterDepartureCount) {}

    float Cooldown() const { return _cooldown; }
    float Duration() const { return _duration; }
    float Multiplier() const { return _multiplier; }
    float StartAfterDepartureCount() const { return _startAfterDepartureCount; }

    // "Cooldown" and "Duration" (seconds, >= 0), "Multiplier" (>= 0),
    // "StartAfterDepartureCount" (>= 0).
    template <class V>
    void Fields(V& v);

private:
    float _cooldown = 60.0f;
    float _duration = 20.0f;
    float _multiplier = 1.0f;
    float _startAfterDepartureCount = 0.0f;
};

} // namespace Brackwell::Dockmere::FreeReward
