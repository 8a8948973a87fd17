// A quest target: passengers seated in a departure area's plane (the rise of
// its taken seats); done at once when the plane already holds a passenger. Equal to another of its kind when every id it holds equals
// the other's.
#pragma once

#include <cstddef>
#include <memory>

#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "level/quests/GameQuestTargetData.hpp"
#include "level/quests/QuestTargetCompleted.hpp"

namespace Brackwell::Dockmere::Quests {

class PlaneBoardCustomerQuestTargetData : public GameQuestTargetData {
public:
    PlaneBoardCustomerQuestTargetData() = default;
    explicit PlaneBoardCustomerQuestTargetData(std::shared_ptr<const Level::LevelObjectPersistenceId> departureAreaId) : _departureAreaId(std::move(departureAreaId)) {}

    // A fresh target with these ids wrapped in the progress message.
    static ::Brackwell::Quests::QuestTargetCompleted CreateCompleteMessage(std::shared_ptr<const Level::LevelObjectPersistenceId> departureAreaId, int amount);

    const std::shared_ptr<const Level::LevelObjectPersistenceId>& DepartureAreaId() const { return _departureAreaId; }

    // True while a passenger already sits on the area's plane for its next flight.
    bool CheckInstantComplete(Platform::Resolver& container) const override;
    Platform::Vector3 GetPosition(Platform::Resolver& container) const override;

    template <class V>
    void Fields(V& v);

protected:
    bool TypedEquals(const ::Brackwell::Quests::QuestTargetData& other) const override;
    std::size_t CalcHashCode() const override;

private:
    std::shared_ptr<const Level::LevelObjectPersistenceId> _departureAreaId;
};

} // namespace Brackwell::Dockmere::Quests
