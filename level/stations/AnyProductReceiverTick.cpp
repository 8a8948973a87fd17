/*
 * Moves items of whatever product a character carries from its stack onto a station's pile, until
 * the station's count reaches its maximum or nothing is left to take. Construct supplies the
 * message broker and Init the count with its maximum; both must have run before Tick. Each item
 * moved raises the count by one, goes onto the pile and publishes its own quest message with an
 * amount of 1.
 */
#include "level/stations/AnyProductReceiverTick.hpp"

#include "level/quests/ProductReceiveQuestTargetData.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, AnyProductReceiverTick, "AnyProductReceiverTick");

// Only the pile reference is carried over, so Tick on a copy throws until Construct and Init have
// run on the copy itself.
AnyProductReceiverTick::AnyProductReceiverTick(const AnyProductReceiverTick& other)
    : Platform::ComponentBase<AnyProductReceiverTick, ProductReceiverTickBase>(other), _productsStack(other._productsStack) {}

template <class V>
void AnyProductReceiverTick::Fields(V& v) {
    v.Required("ProductsStack", _productsStack);
}

DOCKMERE_FIELDS(AnyProductReceiverTick);

void AnyProductReceiverTick::Construct(Platform::Resolver& resolver) { Construct(resolver.Resolve<Platform::MessageBroker>()); }

void AnyProductReceiverTick::Construct(std::shared_ptr<Platform::MessageBroker> messages) {
    if (!messages) throw Platform::ArgumentNull("messages");
    _messages = std::move(messages);
}

void AnyProductReceiverTick::Init(std::shared_ptr<Persistence::ProductPersistentComponent> products, int maxAmount) {
    if (!products) throw Platform::ArgumentNull("products");
    _products = std::move(products);
    _maxAmount = maxAmount;
}

// With a count of 3, a maximum of 5 and four items carried, the loop runs twice and leaves two
// items in the source stack. A count already at the maximum takes nothing.
void AnyProductReceiverTick::Tick(ItemsStacking::ItemsStack<ItemsStacking::ProductKey>& sourceStack,
                                  const std::shared_ptr<const Gameplay::Characters::CharacterTypeId>& senderTypeId,
                                  const std::shared_ptr<const LevelObjectPersistenceId>& receiverId) {
    if (!_products || !_messages) throw Platform::InvalidOperation("The receiver tick on " + GetGameObject().Name() + " is not initialised");
    auto* pile = _productsStack.Get();
    if (!pile) throw Platform::InvalidOperation("The receiver tick on " + GetGameObject().Name() + " has no pile");
    // The maximum holds per item, so a full load never carries the count past it.
    while (_products->Value() < _maxAmount) {
        ItemsStacking::ProductKey product;
        ItemsStacking::ItemPopResult popped;
        // The pop comes first, so count, pile and message change only for an item that really left
        // the source stack.
        if (!sourceStack.TryPopFirst(product, popped)) return;
        _products->SetValue(_products->Value() + 1);
        pile->Push({product, true}, popped.Position, popped.Rotation);
        _messages->Publish(Quests::ProductReceiveQuestTargetData::CreateCompleteMessage(senderTypeId, receiverId, product, 1));
    }
}

} // namespace Brackwell::Dockmere::Level
