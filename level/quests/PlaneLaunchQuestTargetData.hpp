// A quest target: one launch of a departure area's plane. Equal to another of
// its kind when every id it holds equals the other's.
#pragma once

#include <cstddef>
#include <memory>

#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "level/quests/GameQuestTargetData.hpp"
#include "level/quests/QuestTargetCompleted.hpp"

namespace Brackwell::Dockmere::Quests {

class PlaneLaunchQuestTargetData : public GameQuestTargetData {
public:
    PlaneLaunchQuestTargetData() = default;
    explicit PlaneLaunchQuestTargetData(std::shared_ptr<const Level::LevelObjectPersistenceId> departureAreaId) : _departureAreaId(std::move(departureAreaId)) {}

    // A fresh target with these ids wrapped in the progress message.
    static ::Brackwell::Quests::QuestTargetCompleted CreateCompleteMessage(std::shared_ptr<const Level::LevelObjectPersistenceId> departureAreaId, int amount);

    const std::shared_ptr<const Level::LevelObjectPersistenceId>& DepartureAreaId() const { return _departureAreaId; }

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
