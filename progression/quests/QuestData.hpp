// One quest's tuning (content/data, "$type": "QuestData"): what it counts
// ("Target"), how much of it ("Amount", at least 1), the text the player
// reads ("Description"; the equipment point finds the vest quest by it) and
// an optional reward ("Reward").
#pragma once

#include <memory>
#include <string>

#include "level/quests/QuestTargetData.hpp"
#include "platform/scene_io/DataAsset.hpp"
#include "progression/quests/QuestRewardData.hpp"

namespace Brackwell::Quests {

class QuestData : public Platform::DataAsset {
public:
    QuestData() = default;
    QuestData(std::shared_ptr<const QuestTargetData> target, int amount, std::string description = {})
        : _target(std::move(target)), _amount(amount), _description(std::move(description)) {}

    const std::shared_ptr<const QuestTargetData>& Target() const { return _target; }
    int Amount() const { return _amount; }
    const std::string& Icon() const { return _icon; }
    const std::string& Description() const { return _description; }
    const std::shared_ptr<const QuestRewardData>& Reward() const { return _reward; }

    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const QuestTargetData> _target;
    int _amount = 1;
    std::string _icon;
    std::string _description;
    std::shared_ptr<const QuestRewardData> _reward;
};

} // namespace Brackwell::Quests
