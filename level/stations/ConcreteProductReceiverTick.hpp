// Takes one item of its product per tick from the character, if it has one.
// Content: "ProductPersistenceIdProvider" and "ProductsStack" ({"ref": ...}, required).
#pragma once

#include <memory>

#include "level/stations/ProductReceiverTickBase.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "shell/products/ProductPersistenceIdProvider.hpp"

namespace Brackwell::Dockmere::Level {

class ConcreteProductReceiverTick : public Platform::ComponentBase<ConcreteProductReceiverTick, ProductReceiverTickBase>, public Platform::IInjectable {
public:
    // Resolves the message broker.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<Platform::MessageBroker> messages);

    const std::shared_ptr<const Products::ProductPersistenceId>& ProductId() const;
    void Init(std::shared_ptr<Persistence::ProductPersistentComponent> products, int maxAmount) override;
    void Tick(ItemsStacking::ItemsStack<ItemsStacking::ProductKey>& sourceStack,
              const std::shared_ptr<const Gameplay::Characters::CharacterTypeId>& senderTypeId,
              const std::shared_ptr<const LevelObjectPersistenceId>& receiverId) override;

    template <class V>
    void Fields(V& v);

    ConcreteProductReceiverTick() = default;
    // A copy has the settings, not the count or the broker.
    ConcreteProductReceiverTick(const ConcreteProductReceiverTick& other);

private:
    Platform::Handle<Products::ProductPersistenceIdProvider> _productPersistenceIdProvider;
    Platform::Handle<ItemsStacking::ProductsStack> _productsStack;
    std::shared_ptr<Platform::MessageBroker> _messages;
    std::shared_ptr<Persistence::ProductPersistentComponent> _products;
    int _maxAmount = 0;
};

} // namespace Brackwell::Dockmere::Level
