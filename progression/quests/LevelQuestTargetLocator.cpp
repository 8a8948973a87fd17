#include "progression/quests/LevelQuestTargetLocator.hpp"

#include "level/level/ILevelObjectBehaviour.hpp"
#include "level/stations/ProductReceiver.hpp"
#include "level/stations/ProductSender.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Transform.hpp"

namespace Brackwell::Dockmere::Quests {

namespace {

template <class T>
std::optional<Platform::Vector3> PositionOf(const T* found) {
    if (!found) return std::nullopt;
    if (auto* component = dynamic_cast<const Platform::Component*>(found)) return component->GetTransform().Position();
    return std::nullopt;
}

} // namespace

std::optional<bool> LevelQuestTargetLocator::IsUnlockerUnlocked(const Id& unlockerId) const {
    if (auto* unlocker = _levelService->Find<Level::Unlocker>(unlockerId)) return unlocker->IsUnlocked();
    return std::nullopt;
}

std::optional<Platform::Vector3> LevelQuestTargetLocator::UnlockerPosition(const Id& unlockerId) const {
    return PositionOf(_levelService->Find<Level::Unlocker>(unlockerId));
}

std::optional<Platform::Vector3> LevelQuestTargetLocator::ReceiverPosition(const Id& levelObjectId) const {
    return PositionOf(_levelService->Find<Level::ProductReceiver>(levelObjectId));
}

std::optional<Platform::Vector3> LevelQuestTargetLocator::SenderPosition(const Id& levelObjectId) const {
    return PositionOf(_levelService->Find<Level::ProductSender>(levelObjectId));
}

std::optional<Platform::Vector3> LevelQuestTargetLocator::LevelObjectPosition(const Id& levelObjectId) const {
    return PositionOf(_levelService->Find<Level::ILevelObjectBehaviour>(levelObjectId));
}

} // namespace Brackwell::Dockmere::Quests
