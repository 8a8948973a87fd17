// The transfer rule of a receiving station: what one tick takes from a
// character's stack onto the station's pile, raising the station's count.
#pragma once

#include <memory>

#include "platform/core/Component.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"
#include "shell/settings/LevelObjectPersistenceId.hpp"
#include "world/characters/CharacterTypeId.hpp"
#include "world/stacking/ProductsStack.hpp"

namespace Brackwell::Dockmere::Level {

class ProductReceiverTickBase : public Platform::Component {
public:
    // The station's count and the most it may reach.
    virtual void Init(std::shared_ptr<Persistence::ProductPersistentComponent> products, int maxAmount) = 0;
    virtual void Tick(ItemsStacking::ItemsStack<ItemsStacking::ProductKey>& sourceStack,
                      const std::shared_ptr<const Gameplay::Characters::CharacterTypeId>& senderTypeId,
                      const std::shared_ptr<const LevelObjectPersistenceId>& receiverId) = 0;

protected:
    ProductReceiverTickBase() = default;
    ProductReceiverTickBase(const ProductReceiverTickBase& other) = default;
};

} // namespace Brackwell::Dockmere::Level
