// What a quest pays when it is rewarded. The game ships no reward kind, so a
// quest's reward stays empty; the contract is here for content that adds one.
#pragma once

#include "platform/scene_io/DataAsset.hpp"

namespace Brackwell::Platform {
class Resolver;
}

namespace Brackwell::Quests {

class IQuestRewardData {
public:
    virtual ~IQuestRewardData() = default;
    virtual int CalculateAmount(Platform::Resolver& container) const = 0;
    virtual void Give(Platform::Resolver& container) const = 0;
};

class QuestRewardData : public Platform::DataAsset, public IQuestRewardData {};

} // namespace Brackwell::Quests
