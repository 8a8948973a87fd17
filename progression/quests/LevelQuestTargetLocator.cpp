/*
 * Answers quest targets' questions about the level by looking an object up by id through the level
 * service at the time of the call and reading its state or position. Lookups that lead to a
 * position end in PositionOf, which turns a missing object into an empty optional, so callers have
 * one "not there" answer to handle. Nothing is cached between calls, so a result describes the
 * level at that moment.
 */
#include "progression/quests/LevelQuestTargetLocator.hpp"

#include "level/departures/AircraftSeats.hpp"
#include "level/departures/DepartureArea.hpp"
#include "level/departures/DepartureAreaProductsLoading.hpp"
#include "level/departures/DepartureButtonPresenter.hpp"
#include "level/level/ILevelObjectBehaviour.hpp"
#include "level/queues/CharacterQueue.hpp"
#include "level/stations/ProductReceiver.hpp"
#include "level/stations/ProductSender.hpp"
#include "level/unlockers/Unlocker.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Transform.hpp"

namespace Brackwell::Dockmere::Quests {

namespace {

// T may be a level interface rather than a component, so the transform is reached by a cross-cast.
// Both a null pointer and an object that is not a component give an empty optional.
template <class T>
std::optional<Platform::Vector3> PositionOf(const T* found) {
    if (!found) return std::nullopt;
    if (auto* component = dynamic_cast<const Platform::Component*>(found)) return component->GetTransform().Position();
    return std::nullopt;
}

} // namespace

using Level::Departures::DepartureArea;

// Empty means no unlocker was found, which differs from false: found but still locked.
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

// Each hop is checked before the next, so an area without products loading yields empty just as an
// unknown area does.
std::optional<Platform::Vector3> LevelQuestTargetLocator::CargoLoadingPosition(const Id& departureAreaId) const {
    const auto* area = _levelService->Find<DepartureArea>(departureAreaId);
    const auto* loading = area ? area->ProductsLoading().get() : nullptr;
    return PositionOf(loading ? loading->LoadingTrigger() : nullptr);
}

std::optional<Platform::Vector3> LevelQuestTargetLocator::GatePosition(const Id& departureAreaId) const {
    const auto* area = _levelService->Find<DepartureArea>(departureAreaId);
    return PositionOf(area ? area->GateOfficerTrigger() : nullptr);
}

std::optional<Platform::Vector3> LevelQuestTargetLocator::LaunchPosition(const Id& departureAreaId) const {
    const auto* area = _levelService->Find<DepartureArea>(departureAreaId);
    const auto* presenter = area ? area->ButtonPresenter().get() : nullptr;
    return PositionOf(presenter ? presenter->Button() : nullptr);
}

// An area with nobody seated gives 0, while an unknown area or one without seats gives empty.
std::optional<int> LevelQuestTargetLocator::SeatedPassengers(const Id& departureAreaId) const {
    const auto* area = _levelService->Find<DepartureArea>(departureAreaId);
    if (!area || !area->Seats()) return std::nullopt;
    return area->Seats()->TakenCountProp().Value();
}

// Adds those queued at the gate to those seated, over areas that have an equipment point. With 3
// queued and 2 seated in one area, and 4 seated in another without an equipment point, the result
// is 5.
int LevelQuestTargetLocator::EquippedPassengers() const {
    int count = 0;
    for (const auto* area : _levelService->Get<DepartureArea>()) {
        if (!area->EquipmentPoint()) continue;
        if (const auto* line = area->GateCharacterQueue()) count += line->Count();
        if (area->Seats()) count += area->Seats()->TakenCountProp().Value();
    }
    return count;
}

} // namespace Brackwell::Dockmere::Quests
