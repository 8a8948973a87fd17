// A quest target: one item a character of a type loaded onto a departure
// area's plane. Equal to another of its kind when every id it holds equals the
// other's.
#pragma once

#include <cstddef>
#include <memory>

#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "world/characters/CharacterTypeId.hpp"
#include "level/quests/GameQuestTargetData.hpp"
#include "level/quests/QuestTargetCompleted.hpp"

namespace Brackwell::Dockmere::Quests {

class PlaneLuggageReceiveQuestTargetData : public GameQuestTargetData {
public:
    PlaneLuggageReceiveQuestTargetData() = default;
    PlaneLuggageReceiveQuestTargetData(std::shared_ptr<const Gameplay::Characters::CharacterTypeId> senderTypeId, std::shared_ptr<const Level::LevelObjectPersistenceId> receiverLevelObjectId) : _senderTypeId(std::move(senderTypeId)), _receiverLevelObjectId(std::move(receiverLevelObjectId)) {}

    // A fresh target with these ids wrapped in the progress message.
    static ::Brackwell::Quests::QuestTargetCompleted CreateCompleteMessage(std::shared_ptr<const Gameplay::Characters::CharacterTypeId> senderTypeId, std::shared_ptr<const Level::LevelObjectPersistenceId> receiverLevelObjectId, int amount);

    const std::shared_ptr<const Gameplay::Characters::CharacterTypeId>& SenderTypeId() const { return _senderTypeId; }
    const std::shared_ptr<const Level::LevelObjectPersistenceId>& ReceiverLevelObjectId() const { return _receiverLevelObjectId; }

    Platform::Vector3 GetPosition(Platform::Resolver& container) const override;

    template <class V>
    void Fields(V& v);

protected:
    bool TypedEquals(const ::Brackwell::Quests::QuestTargetData& other) const override;
    std::size_t CalcHashCode() const override;

private:
    std::shared_ptr<const Gameplay::Characters::CharacterTypeId> _senderTypeId;
    std::shared_ptr<const Level::LevelObjectPersistenceId> _receiverLevelObjectId;
};

} // namespace Brackwell::Dockmere::Quests
