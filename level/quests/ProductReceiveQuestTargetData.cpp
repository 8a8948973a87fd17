/*
 * Builds, compares, loads and locates the quest target for a product handed in at a receiving
 * station. Its identity is three ids: station, character type and product. Progress messages carry
 * a fresh target with these ids, and the quest's asset must agree on all three to match it.
 */
#include "level/quests/ProductReceiveQuestTargetData.hpp"

#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Dockmere::Quests {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, ProductReceiveQuestTargetData, "ProductReceiveQuestTargetData");

::Brackwell::Quests::QuestTargetCompleted ProductReceiveQuestTargetData::CreateCompleteMessage(std::shared_ptr<const Gameplay::Characters::CharacterTypeId> senderTypeId, std::shared_ptr<const Level::LevelObjectPersistenceId> receiverLevelObjectId, std::shared_ptr<const Products::ProductPersistenceId> productId, int amount) {
    // The constructor takes the receiver first, while this method takes the sender first, so the
    // arguments are reordered here.
    return {std::make_shared<const ProductReceiveQuestTargetData>(std::move(receiverLevelObjectId), std::move(senderTypeId), std::move(productId)), amount};
}

bool ProductReceiveQuestTargetData::TypedEquals(const ::Brackwell::Quests::QuestTargetData& other) const {
    const auto& o = static_cast<const ProductReceiveQuestTargetData&>(other);
    // One missing id on either side makes the whole comparison false, so a target cannot leave out
    // the product to mean any product.
    return IdEquals(_receiverLevelObjectId.get(), o._receiverLevelObjectId.get()) &&
           IdEquals(_senderTypeId.get(), o._senderTypeId.get()) &&
           IdEquals(_productId.get(), o._productId.get());
}

std::size_t ProductReceiveQuestTargetData::CalcHashCode() const { return IdHash(_receiverLevelObjectId.get()) + IdHash(_senderTypeId.get()) + IdHash(_productId.get()); }

Platform::Vector3 ProductReceiveQuestTargetData::GetPosition(Platform::Resolver& container) const {
    auto locator = Locator(container);
    // The station alone decides the position; the character type and product may be missing.
    if (locator && _receiverLevelObjectId) {
        return OrOrigin(locator->ReceiverPosition(*_receiverLevelObjectId));
    }
    return Platform::Vector3(0.0f);
}

template <class V>
void ProductReceiveQuestTargetData::Fields(V& v) {
    v.Field("ReceiverLevelObjectId", _receiverLevelObjectId)
        .Field("SenderTypeId", _senderTypeId)
        .Field("ProductId", _productId);
}

DOCKMERE_FIELDS(ProductReceiveQuestTargetData);

} // namespace Brackwell::Dockmere::Quests
