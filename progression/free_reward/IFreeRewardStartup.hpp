// Starts the free reward: the real start-up when the feature is switched on,
// the one that hides its button and cash machines when it is off.
#pragma once

namespace Brackwell::Dockmere::FreeReward {

class IFreeRewardStartup {
public:
    virtual ~IFreeRewardStartup() = default;
    virtual void Run() = 0;
};

} // namespace Brackwell::Dockmere::FreeReward
