// A quest target: a passenger fitted with a vest at an equipment point.
// Nothing reports it and it equals only itself; the equipment point finishes
// the quest that carries it by the quest's description. A quest that starts
// after a passenger was fitted is done at once: with few passengers about
// (the tutorial's), another might never come.
#pragma once

#include <cstddef>
#include <memory>

#include "shell/settings/UnlockerPersistenceId.hpp"
#include "level/quests/GameQuestTargetData.hpp"
#include "level/quests/QuestTargetCompleted.hpp"

namespace Brackwell::Dockmere::Quests {

class GiveVestQuestTargetData : public GameQuestTargetData {
public:
    GiveVestQuestTargetData() = default;
    explicit GiveVestQuestTargetData(std::shared_ptr<const Level::UnlockerPersistenceId> unlockerId) : _unlockerId(std::move(unlockerId)) {}

    // A fresh target with these ids wrapped in the progress message.
    static ::Brackwell::Quests::QuestTargetCompleted CreateCompleteMessage(std::shared_ptr<const Level::UnlockerPersistenceId> unlockerId);

    const std::shared_ptr<const Level::UnlockerPersistenceId>& UnlockerId() const { return _unlockerId; }

    // True while a passenger already fitted waits at a gate or sits on a plane.
    bool CheckInstantComplete(Platform::Resolver& container) const override;
    Platform::Vector3 GetPosition(Platform::Resolver& container) const override;

    template <class V>
    void Fields(V& v);

protected:
    bool TypedEquals(const ::Brackwell::Quests::QuestTargetData& other) const override;
    std::size_t CalcHashCode() const override;

private:
    std::shared_ptr<const Level::UnlockerPersistenceId> _unlockerId;
};

} // namespace Brackwell::Dockmere::Quests
