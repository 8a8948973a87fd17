// A station with a pile of one product and a zone in front of it. It serves
// one character at a time, the first in its zone (the player ahead of
// everyone), on that character's own receive interval: goods move item by item
// from the pile onto the character's stack; a currency is credited to the
// wallet while its items fly to the character and vanish. The saved count and
// the pile change together.
//
// Content: "ProductPersistentComponentProvider", "ProductPersistenceIdProvider",
// "ProductsStack", "Trigger" ({"ref": ...}, all required), and the level
// object's "PersistenceIdProvider".
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "level/level/LevelObjectBehaviourBase.hpp"
#include "level/stations/ProductPersistentComponentProviderBase.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"
#include "platform/rx/MessageBroker.hpp"
#include "platform/rx/ReadOnlyReactiveProperty.hpp"
#include "platform/rx/Subject.hpp"
#include "shell/pools/IKeyedObjectPoolsStorage.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/products/ProductPersistenceIdProvider.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/characters/CharacterIdsProvider.hpp"
#include "world/player/IPlayerCharacterService.hpp"
#include "world/stacking/ProductsStack.hpp"
#include "world/triggers/Trigger.hpp"

namespace Brackwell::Dockmere::Level {

class ProductSender : public Platform::ComponentBase<ProductSender, LevelObjectBehaviourBase>, public Platform::IInjectable {
public:
    using ProductsPool = ::Brackwell::Utils::Pools::IKeyedObjectPoolsStorage<ItemsStacking::ProductKey>;
    using Zone = Gameplay::Triggers::Trigger<Gameplay::Characters::CharacterIdsProvider>;

    // Resolves the wallet, the product pools, the message broker and the player service.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<Products::ICommonProductStorage> wallet, std::shared_ptr<ProductsPool> productsPool,
                   std::shared_ptr<Platform::MessageBroker> messages,
                   std::shared_ptr<Gameplay::Player::IPlayerCharacterService> playerCharacterService);

    // Throws InvalidOperation when the sender names no product.
    const std::shared_ptr<const Products::ProductPersistenceId>& ProductId() const;
    std::shared_ptr<const Products::ProductPersistenceId> ProductIdOrNull() const;
    // The saved count; InvalidOperation before Init.
    Platform::ReadOnlyReactiveProperty<int> ProductsAmountProp() const;
    // The receiving character's type, once per goods item handed over (never for a currency).
    Platform::Observable<std::shared_ptr<const Gameplay::Characters::CharacterTypeId>> OnSendAsObservable();
    // Count + 1 and one item on the pile without animation, amount times;
    // nothing for an amount below 1. Product recycling returns goods here.
    void AddNotCommonProduct(int amount);

    // The characters in the zone in serving order (the served one first).
    std::vector<Gameplay::Characters::CharacterBase*> Characters() const;

    template <class V>
    void Fields(V& v);

    ProductSender() = default;
    // A copy has the settings and none of the run-time state.
    ProductSender(const ProductSender& other);

protected:

    void OnInit() override;
    void OnRun() override;
    // How many items one tick hands over out of those on the pile.
    virtual int GetReceiveTickProductAmount(int amountAvailable);
    // What one currency item is worth in the wallet.
    virtual int GetSendCommonProductMultiplier();

    Products::ICommonProductStorage& Wallet() const;
    Platform::MessageBroker& Messages() const;
    ItemsStacking::ProductsStack& Stack() const;
    Persistence::ProductPersistentComponent& Products() const;

private:
    void Enter(const Platform::Handle<Gameplay::Characters::CharacterBase>& character);
    void Exit(const Platform::Handle<Gameplay::Characters::CharacterBase>& character);
    void Tick(Gameplay::Characters::CharacterBase& character);
    void SendTick(Gameplay::Characters::CharacterBase& character);
    void SendCommon(Gameplay::Characters::CharacterBase& character, Persistence::ProductPersistentComponent& wallet, int amount);
    void SendGoods(Gameplay::Characters::CharacterBase& character, int amount);
    void FlyAndVanish(Gameplay::Characters::CharacterBase& character, const ItemsStacking::ItemPopResult& from);

    Platform::Handle<ProductPersistentComponentProviderBase> _productPersistentComponentProvider;
    Platform::Handle<Products::ProductPersistenceIdProvider> _productPersistenceIdProvider;
    Platform::Handle<ItemsStacking::ProductsStack> _productsStack;
    Platform::Handle<Zone> _trigger;

    std::shared_ptr<Products::ICommonProductStorage> _wallet;
    std::shared_ptr<ProductsPool> _productsPoolStorage;
    std::shared_ptr<Platform::MessageBroker> _messages;
    std::shared_ptr<Gameplay::Player::IPlayerCharacterService> _playerCharacterService;

    std::shared_ptr<Persistence::ProductPersistentComponent> _products;
    std::vector<Platform::Handle<Gameplay::Characters::CharacterBase>> _characters;
    std::unique_ptr<Platform::Subject<std::shared_ptr<const Gameplay::Characters::CharacterTypeId>>> _sendSubject;
};

} // namespace Brackwell::Dockmere::Level
