/*
 * Takes one item of a single configured product from a character's stack per tick and puts it onto
 * the station's pile. Construct supplies the message broker and Init the count; both must have run
 * before Tick. A successful tick raises the count by one, pushes the item where the pop reported
 * it and publishes a quest message for one item.
 */
#include "level/stations/ConcreteProductReceiverTick.hpp"

#include "level/quests/ProductReceiveQuestTargetData.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, ConcreteProductReceiverTick, "ConcreteProductReceiverTick");

ConcreteProductReceiverTick::ConcreteProductReceiverTick(const ConcreteProductReceiverTick& other)
    : Platform::ComponentBase<ConcreteProductReceiverTick, ProductReceiverTickBase>(other),
      _productPersistenceIdProvider(other._productPersistenceIdProvider),
      _productsStack(other._productsStack) {}

template <class V>
void ConcreteProductReceiverTick::Fields(V& v) {
    v.Required("ProductPersistenceIdProvider", _productPersistenceIdProvider).Required("ProductsStack", _productsStack);
}

DOCKMERE_FIELDS(ConcreteProductReceiverTick);

void ConcreteProductReceiverTick::Construct(Platform::Resolver& resolver) { Construct(resolver.Resolve<Platform::MessageBroker>()); }

void ConcreteProductReceiverTick::Construct(std::shared_ptr<Platform::MessageBroker> messages) {
    if (!messages) throw Platform::ArgumentNull("messages");
    _messages = std::move(messages);
}

// Returns a reference to the provider's own id, never a null one: a missing provider or an empty
// id throws instead.
const std::shared_ptr<const Products::ProductPersistenceId>& ConcreteProductReceiverTick::ProductId() const {
    const auto* provider = _productPersistenceIdProvider.Get();
    if (!provider || !provider->Id()) throw Platform::InvalidOperation("The receiver tick on " + GetGameObject().Name() + " names no product");
    return provider->Id();
}

// The count object is shared with the caller, so whoever else holds it sees each raise that Tick
// makes.
void ConcreteProductReceiverTick::Init(std::shared_ptr<Persistence::ProductPersistentComponent> products, int maxAmount) {
    if (!products) throw Platform::ArgumentNull("products");
    _products = std::move(products);
    _maxAmount = maxAmount;
}

// A call moves at most one item, so a character with three matching items needs three ticks to
// hand them over.
void ConcreteProductReceiverTick::Tick(ItemsStacking::ItemsStack<ItemsStacking::ProductKey>& sourceStack,
                                       const std::shared_ptr<const Gameplay::Characters::CharacterTypeId>& senderTypeId,
                                       const std::shared_ptr<const LevelObjectPersistenceId>& receiverId) {
    if (!_products || !_messages) throw Platform::InvalidOperation("The receiver tick on " + GetGameObject().Name() + " is not initialised");
    auto* pile = _productsStack.Get();
    if (!pile) throw Platform::InvalidOperation("The receiver tick on " + GetGameObject().Name() + " has no pile");
    // The id is looked up before the pop, so a missing product throws while the character still
    // has its item.
    const auto& product = ProductId();
    ItemsStacking::ItemPopResult popped;
    // Without a matching item the tick ends here, and count, pile and quest progress stay as they
    // were.
    if (!sourceStack.TryPop(product, popped)) return;
    _products->SetValue(_products->Value() + 1);
    pile->Push({product, true}, popped.Position, popped.Rotation);
    _messages->Publish(Quests::ProductReceiveQuestTargetData::CreateCompleteMessage(senderTypeId, receiverId, product, 1));
}

} // namespace Brackwell::Dockmere::Level
