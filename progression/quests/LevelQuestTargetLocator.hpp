// The quest targets' view of the level: the level objects registered with
// the level service (those no locked unlocker holds back), found by id.
#pragma once

#include <memory>

#include "level/level/ILevelService.hpp"
#include "level/quests/IQuestTargetLocator.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Dockmere::Quests {

// Implements the quest targets' lookup interface on top of the level service alone, holding no
// level objects itself. The optional results let a target tell "not in the level now" from a real
// answer, so callers must test them before use.
class LevelQuestTargetLocator : public IQuestTargetLocator {
public:
    DOCKMERE_INJECT(LevelQuestTargetLocator, std::shared_ptr<Level::ILevelService>)
    explicit LevelQuestTargetLocator(std::shared_ptr<Level::ILevelService> levelService)
        : _levelService(std::move(levelService)) {}

    std::optional<bool> IsUnlockerUnlocked(const Id& unlockerId) const override;
    std::optional<Platform::Vector3> UnlockerPosition(const Id& unlockerId) const override;
    std::optional<Platform::Vector3> ReceiverPosition(const Id& levelObjectId) const override;
    std::optional<Platform::Vector3> SenderPosition(const Id& levelObjectId) const override;
    std::optional<Platform::Vector3> LevelObjectPosition(const Id& levelObjectId) const override;
    std::optional<Platform::Vector3> CargoLoadingPosition(const Id& departureAreaId) const override;
    std::optional<Platform::Vector3> GatePosition(const Id& departureAreaId) const override;
    std::optional<Platform::Vector3> LaunchPosition(const Id& departureAreaId) const override;
    // Empty when the area or its seats are absent, so 0 is a real count.
    std::optional<int> SeatedPassengers(const Id& departureAreaId) const override;
    // A plain sum over areas: with no matching area it is 0, not empty.
    int EquippedPassengers() const override;

private:
    // Shared ownership keeps the service alive as long as the locator.
    std::shared_ptr<Level::ILevelService> _levelService;
};

} // namespace Brackwell::Dockmere::Quests
