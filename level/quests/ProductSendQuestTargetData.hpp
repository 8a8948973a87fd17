// A quest target: one goods item a sending station handed to a character of a
// type. Equal to another of its kind when every id it holds equals the
// other's.
#pragma once

#include <cstddef>
#include <memory>

#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "shell/settings/ProductPersistenceId.hpp"
#include "world/characters/CharacterTypeId.hpp"
#include "level/quests/GameQuestTargetData.hpp"
#include "level/quests/QuestTargetCompleted.hpp"

namespace Brackwell::Dockmere::Quests {

class ProductSendQuestTargetData : public GameQuestTargetData {
public:
    ProductSendQuestTargetData() = default;
    ProductSendQuestTargetData(std::shared_ptr<const Level::LevelObjectPersistenceId> senderLevelObjectId, std::shared_ptr<const Gameplay::Characters::CharacterTypeId> receiverTypeId, std::shared_ptr<const Products::ProductPersistenceId> productId) : _senderLevelObjectId(std::move(senderLevelObjectId)), _receiverTypeId(std::move(receiverTypeId)), _productId(std::move(productId)) {}

    // A fresh target with these ids wrapped in the progress message.
    static ::Brackwell::Quests::QuestTargetCompleted CreateCompleteMessage(std::shared_ptr<const Gameplay::Characters::CharacterTypeId> receiverTypeId, std::shared_ptr<const Level::LevelObjectPersistenceId> senderLevelObjectId, std::shared_ptr<const Products::ProductPersistenceId> productId, int amount);

    const std::shared_ptr<const Level::LevelObjectPersistenceId>& SenderLevelObjectId() const { return _senderLevelObjectId; }
    const std::shared_ptr<const Gameplay::Characters::CharacterTypeId>& ReceiverTypeId() const { return _receiverTypeId; }
    const std::shared_ptr<const Products::ProductPersistenceId>& ProductId() const { return _productId; }

    Platform::Vector3 GetPosition(Platform::Resolver& container) const override;

    template <class V>
    void Fields(V& v);

protected:
    bool TypedEquals(const ::Brackwell::Quests::QuestTargetData& other) const override;
    std::size_t CalcHashCode() const override;

private:
    std::shared_ptr<const Level::LevelObjectPersistenceId> _senderLevelObjectId;
    std::shared_ptr<const Gameplay::Characters::CharacterTypeId> _receiverTypeId;
    std::shared_ptr<const Products::ProductPersistenceId> _productId;
};

} // namespace Brackwell::Dockmere::Quests
