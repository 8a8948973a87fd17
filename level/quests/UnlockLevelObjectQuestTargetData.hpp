// A quest target: an unlocker that opened (one per opening). Equal to another
// of its kind when every id it holds equals the other's.
#pragma once

#include <cstddef>
#include <memory>

#include "shell/settings/UnlockerPersistenceId.hpp"
#include "level/quests/GameQuestTargetData.hpp"
#include "level/quests/QuestTargetCompleted.hpp"

namespace Brackwell::Dockmere::Quests {

class UnlockLevelObjectQuestTargetData : public GameQuestTargetData {
public:
    UnlockLevelObjectQuestTargetData() = default;
    explicit UnlockLevelObjectQuestTargetData(std::shared_ptr<const Level::UnlockerPersistenceId> unlockerId) : _unlockerId(std::move(unlockerId)) {}

    // A fresh target with these ids wrapped in the progress message.
    static ::Brackwell::Quests::QuestTargetCompleted CreateCompleteMessage(std::shared_ptr<const Level::UnlockerPersistenceId> unlockerId);

    const std::shared_ptr<const Level::UnlockerPersistenceId>& UnlockerId() const { return _unlockerId; }

    // Done when no registered unlocker has the id, or that unlocker is open.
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
