// A quest target: one item a receiving station took from a character of a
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

class ProductReceiveQuestTargetData : public GameQuestTargetData {
public:
    ProductReceiveQuestTargetData() = default;
    ProductReceiveQuestTargetData(std::shared_ptr<const Level::LevelObjectPersistenceId> receiverLevelObjectId, std::shared_ptr<const Gameplay::Characters::CharacterTypeId> senderTypeId, std::shared_ptr<const Products::ProductPersistenceId> productId) : _receiverLevelObjectId(std::move(receiverLevelObjectId)), _senderTypeId(std::move(senderTypeId)), _productId(std::move(productId)) {}

    // A fresh target with these ids wrapped in the progress message.
    static ::Brackwell::Quests::QuestTargetCompleted CreateCompleteMessage(std::shared_ptr<const Gameplay::Characters::CharacterTypeId> senderTypeId, std::shared_ptr<const Level::LevelObjectPersistenceId> receiverLevelObjectId, std::shared_ptr<const Products::ProductPersistenceId> productId, int amount);

    const std::shared_ptr<const Level::LevelObjectPersistenceId>& ReceiverLevelObjectId() const { return _receiverLevelObjectId; }
    const std::shared_ptr<const Gameplay::Characters::CharacterTypeId>& SenderTypeId() const { return _senderTypeId; }
    const std::shared_ptr<const Products::ProductPersistenceId>& ProductId() const { return _productId; }

    Platform::Vector3 GetPosition(Platform::Resolver& container) const override;

    template <class V>
    void Fields(V& v);

protected:
    bool TypedEquals(const ::Brackwell::Quests::QuestTargetData& other) const override;
    std::size_t CalcHashCode() const override;

private:
    std::shared_ptr<const Level::LevelObjectPersistenceId> _receiverLevelObjectId;
    std::shared_ptr<const Gameplay::Characters::CharacterTypeId> _senderTypeId;
    std::shared_ptr<const Products::ProductPersistenceId> _productId;
};

} // namespace Brackwell::Dockmere::Quests
