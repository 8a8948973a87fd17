/*
 * Builds, compares, loads and locates the quest target for a product handed out by a sending
 * station. The station, the receiving character type and the product together identify it, both in
 * TypedEquals and in the hash. GetPosition looks up only the station.
 */
#include "level/quests/ProductSendQuestTargetData.hpp"

#include "platform/scene_io/FieldReader.hpp"
#include "platform/scene_io/RecordRegistry.hpp"

namespace Brackwell::Dockmere::Quests {

DOCKMERE_REGISTER(Record<Platform::DataAsset>, ProductSendQuestTargetData, "ProductSendQuestTargetData");

::Brackwell::Quests::QuestTargetCompleted ProductSendQuestTargetData::CreateCompleteMessage(std::shared_ptr<const Gameplay::Characters::CharacterTypeId> receiverTypeId, std::shared_ptr<const Level::LevelObjectPersistenceId> senderLevelObjectId, std::shared_ptr<const Products::ProductPersistenceId> productId, int amount) {
    // The constructor wants the sending station before the character type, the reverse of this
    // method's parameters.
    return {std::make_shared<const ProductSendQuestTargetData>(std::move(senderLevelObjectId), std::move(receiverTypeId), std::move(productId)), amount};
}

bool ProductSendQuestTargetData::TypedEquals(const ::Brackwell::Quests::QuestTargetData& other) const {
    const auto& o = static_cast<const ProductSendQuestTargetData&>(other);
    return IdEquals(_senderLevelObjectId.get(), o._senderLevelObjectId.get()) &&
           IdEquals(_receiverTypeId.get(), o._receiverTypeId.get()) &&
           IdEquals(_productId.get(), o._productId.get());
}

// The sum ignores order and may collide for different ids; TypedEquals still tells such targets
// apart.
std::size_t ProductSendQuestTargetData::CalcHashCode() const { return IdHash(_senderLevelObjectId.get()) + IdHash(_receiverTypeId.get()) + IdHash(_productId.get()); }

Platform::Vector3 ProductSendQuestTargetData::GetPosition(Platform::Resolver& container) const {
    auto locator = Locator(container);
    if (locator && _senderLevelObjectId) {
        return OrOrigin(locator->SenderPosition(*_senderLevelObjectId));
    }
    // Without a locator or a station id the pointer goes to the origin, the same default the base
    // class gives.
    return Platform::Vector3(0.0f);
}

template <class V>
void ProductSendQuestTargetData::Fields(V& v) {
    v.Field("SenderLevelObjectId", _senderLevelObjectId)
        .Field("ReceiverTypeId", _receiverTypeId)
        .Field("ProductId", _productId);
}

DOCKMERE_FIELDS(ProductSendQuestTargetData);

} // namespace Brackwell::Dockmere::Quests
