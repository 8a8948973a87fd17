// The base of the game's quest targets: a restored quest starts from 1 when
// its target is already done and from 0 otherwise. Kinds find where they
// stand through the scope's IQuestTargetLocator, when one is bound.
#pragma once

#include <memory>
#include <optional>

#include "level/quests/IQuestTargetLocator.hpp"
#include "level/quests/QuestTargetData.hpp"
#include "platform/di/Resolver.hpp"

namespace Brackwell::Dockmere::Quests {

class GameQuestTargetData : public ::Brackwell::Quests::QuestTargetData {
public:
    bool TryCalculateCompletedAmount(Platform::Resolver& container, int& amount) const override {
        amount = CheckInstantComplete(container) ? 1 : 0;
        return true;
    }

protected:
    static std::shared_ptr<IQuestTargetLocator> Locator(Platform::Resolver& container) {
        return container.TryResolve<IQuestTargetLocator>();
    }
    static Platform::Vector3 OrOrigin(const std::optional<Platform::Vector3>& position) {
        return position.value_or(Platform::Vector3(0.0f));
    }
};

} // namespace Brackwell::Dockmere::Quests
