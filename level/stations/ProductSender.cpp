/*
 * Hands out a pile of one product to the characters in a zone. Zone timers started in OnRun call
 * Enter, Exit and Tick; Enter and Exit keep the line in _characters, and Tick lets only its front
 * character through to SendTick. There the wallet decides the path: a product it knows is credited
 * and flown to the character, any other moves onto the character's stack. Both paths lower the
 * saved count and pop the pile. Construct and OnInit must come before OnRun, since the ticks use
 * the injected services and the count.
 */
#include "level/stations/ProductSender.hpp"

#include <algorithm>
#include <utility>

#include "level/quests/ProductSendQuestTargetData.hpp"
#include "level/stations/CharacterZoneTimers.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/core/Scene.hpp"
#include "platform/tween/Tweens.hpp"

namespace Brackwell::Dockmere::Level {

using Gameplay::Characters::CharacterBase;
using Gameplay::Characters::CharacterTypeId;

DOCKMERE_REGISTER(Component, ProductSender, "ProductSender");

namespace {
constexpr float CommonItemFlightDuration = 0.3f;
const Platform::Vector3 CommonItemFlightEnd{0.0f, 1.0f, 0.0f};
} // namespace

// The line of characters, the injected services, the count and the send subject start empty, so a
// copy needs its own Construct, OnInit and OnRun before it can serve.
ProductSender::ProductSender(const ProductSender& other)
    : Platform::ComponentBase<ProductSender, LevelObjectBehaviourBase>(other),
      _productPersistentComponentProvider(other._productPersistentComponentProvider),
      _productPersistenceIdProvider(other._productPersistenceIdProvider),
      _productsStack(other._productsStack),
      _trigger(other._trigger) {}

template <class V>
void ProductSender::Fields(V& v) {
    LevelObjectBehaviourBase::Fields(v);
    v.Required("ProductPersistentComponentProvider", _productPersistentComponentProvider)
        .Required("ProductPersistenceIdProvider", _productPersistenceIdProvider)
        .Required("ProductsStack", _productsStack)
        .Required("Trigger", _trigger);
}

DOCKMERE_FIELDS(ProductSender);

void ProductSender::Construct(Platform::Resolver& resolver) {
    Construct(resolver.Resolve<Products::ICommonProductStorage>(), resolver.Resolve<ProductsPool>(),
              resolver.Resolve<Platform::MessageBroker>(), resolver.Resolve<Gameplay::Player::IPlayerCharacterService>());
}

void ProductSender::Construct(std::shared_ptr<Products::ICommonProductStorage> wallet, std::shared_ptr<ProductsPool> productsPool,
                              std::shared_ptr<Platform::MessageBroker> messages,
                              std::shared_ptr<Gameplay::Player::IPlayerCharacterService> playerCharacterService) {
    // All four are checked before the first is stored, so a throw leaves the sender as it was.
    if (!wallet) throw Platform::ArgumentNull("wallet");
    if (!productsPool) throw Platform::ArgumentNull("productsPool");
    if (!messages) throw Platform::ArgumentNull("messages");
    if (!playerCharacterService) throw Platform::ArgumentNull("playerCharacterService");
    _wallet = std::move(wallet);
    _productsPoolStorage = std::move(productsPool);
    _messages = std::move(messages);
    _playerCharacterService = std::move(playerCharacterService);
}

const std::shared_ptr<const Products::ProductPersistenceId>& ProductSender::ProductId() const {
    const auto* provider = _productPersistenceIdProvider.Get();
    if (!provider || !provider->Id()) throw Platform::InvalidOperation("The sender " + GetGameObject().Name() + " names no product");
    return provider->Id();
}

// For callers that look through senders which may not be set up: a missing provider gives null
// where ProductId throws.
std::shared_ptr<const Products::ProductPersistenceId> ProductSender::ProductIdOrNull() const {
    const auto* provider = _productPersistenceIdProvider.Get();
    return provider ? provider->Id() : nullptr;
}

Platform::ReadOnlyReactiveProperty<int> ProductSender::ProductsAmountProp() const { return Products().ValueProperty(); }

Platform::Observable<std::shared_ptr<const CharacterTypeId>> ProductSender::OnSendAsObservable() {
    // Created on first request. SendGoods skips the notification while nobody has asked for it,
    // and items sent before that are not replayed.
    if (!_sendSubject) _sendSubject = std::make_unique<Platform::Subject<std::shared_ptr<const CharacterTypeId>>>();
    return _sendSubject->AsObservable();
}

void ProductSender::AddNotCommonProduct(int amount) {
    if (amount < 1) return;
    auto& products = Products();
    // Count and pile are both fetched before the loop, so a missing one throws before either has
    // changed.
    auto& stack = Stack();
    for (int i = 0; i < amount; ++i) {
        products.SetValue(products.Value() + 1);
        stack.Push({ProductId(), false});
    }
}

std::vector<CharacterBase*> ProductSender::Characters() const {
    // Handles of destroyed characters are left out but not removed, so the result can be shorter
    // than _characters; Tick does the removing.
    std::vector<CharacterBase*> out;
    for (const auto& handle : _characters)
        if (auto* character = handle.Get()) out.push_back(character);
    return out;
}

void ProductSender::OnInit() {
    auto* provider = _productPersistentComponentProvider.Get();
    if (!provider) throw Platform::InvalidOperation("The sender " + GetGameObject().Name() + " has no count provider");
    _products = provider->Get();
}

void ProductSender::OnRun() {
    auto* zone = _trigger.Get();
    if (!zone) throw Platform::InvalidOperation("The sender " + GetGameObject().Name() + " has no zone");
    // The callbacks hold a handle, not this, so one that runs after the sender is gone finds null
    // and does nothing.
    Platform::Handle<ProductSender> self(this);
    CharacterZoneTimers::Callbacks callbacks;
    // The interval comes from the character, so each one in the zone ticks at its own pace;
    // without a config it is 0.
    callbacks.Period = [](const CharacterBase& c) { return c.Config() ? c.Config()->ReceiveProductInterval() : 0.0f; };
    callbacks.Tick = [self](CharacterBase& c) {
        if (auto* sender = self.Get()) sender->Tick(c);
    };
    callbacks.Enter = [self](const Platform::Handle<CharacterBase>& c) {
        if (auto* sender = self.Get()) sender->Enter(c);
    };
    callbacks.Exit = [self](const Platform::Handle<CharacterBase>& c) {
        if (auto* sender = self.Get()) sender->Exit(c);
    };
    // The game object owns the running timers, which ties their end to its own.
    GetGameObject().AddDisposable(CharacterZoneTimers::Run(*zone, std::move(callbacks)));
}

// One item at most: 5 on the pile gives 1, and 0 gives 0. An override may return more, as both
// send paths loop over the amount, but it should stay within amountAvailable because SendCommon
// subtracts it unchecked.
int ProductSender::GetReceiveTickProductAmount(int amountAvailable) { return std::min(amountAvailable, 1); }

int ProductSender::GetSendCommonProductMultiplier() { return 1; }

void ProductSender::Enter(const Platform::Handle<CharacterBase>& character) {
    auto* c = character.Get();
    if (!c) return;
    if (_playerCharacterService->IsPlayerCharacter(*c)) {
        // The player goes ahead even of the character being served: with A and B in line, the
        // player's arrival makes it player, A, B, and A is served again once the player leaves.
        _characters.insert(_characters.begin(), character);
    } else {
        _characters.push_back(character);
    }
}

void ProductSender::Exit(const Platform::Handle<CharacterBase>& character) {
    // Compares handles without resolving them, and a handle no longer in the line, such as one
    // Tick has already dropped, is ignored.
    auto it = std::find(_characters.begin(), _characters.end(), character);
    if (it != _characters.end()) _characters.erase(it);
}

void ProductSender::Tick(CharacterBase& character) {
    // Characters destroyed inside the zone leave the line without an exit.
    std::erase_if(_characters, [](const Platform::Handle<CharacterBase>& h) { return !h.IsAlive(); });
    // Timers run for everyone in the zone, so a tick from anyone but the front character is simply
    // spent. Without the clean-up above, a destroyed character at the front would block the line.
    if (_characters.empty() || _characters.front().Get() != &character) return;
    SendTick(character);
}

void ProductSender::SendTick(CharacterBase& character) {
    const int amount = GetReceiveTickProductAmount(Products().Value());
    std::shared_ptr<Persistence::ProductPersistentComponent> currency;
    // The wallet's knowledge of the product is what makes it a currency; there is no flag on the
    // sender. ProductId throws here if none is named.
    if (_wallet->TryGet(*ProductId(), currency) && currency) {
        SendCommon(character, *currency, amount);
    } else {
        SendGoods(character, amount);
    }
}

void ProductSender::SendCommon(CharacterBase& character, Persistence::ProductPersistentComponent& wallet, int amount) {
    if (amount <= 0) return;
    auto& products = Products();
    products.SetValue(products.Value() - amount);
    // The credit is items times worth: 2 items at a multiplier of 5 add 10 to the wallet while the
    // count drops by 2. The base class gives 1 for 1.
    wallet.SetValue(wallet.Value() + amount * GetSendCommonProductMultiplier());
    auto& stack = Stack();
    for (int i = 0; i < amount; ++i) {
        ItemsStacking::ItemPopResult popped;
        // The count and the wallet have already moved by the full amount, so a short pile only
        // cuts the number of flights.
        if (!stack.TryPop(ProductId(), popped)) break;
        FlyAndVanish(character, popped);
    }
}

void ProductSender::FlyAndVanish(CharacterBase& character, const ItemsStacking::ItemPopResult& from) {
    const auto& key = ProductId();
    // The popped item gives only its pose; what flies is a separate object from the product's
    // pool.
    Platform::GameObject& item = _productsPoolStorage->Get(key).Pop(true);
    Platform::Transform& t = item.GetTransform();
    // The pose is set before the parent changes, so the flight begins where the item lay; from
    // then on the tween works in the anchor's local space and follows a moving character.
    t.SetPosition(from.Position);
    t.SetRotation(from.Rotation);
    t.SetParent(&character.CommonProductsFlightAnchor(), true);

    struct Start {
        Platform::Vector3 Position;
        Platform::Quaternion Rotation;
        Platform::Vector3 Scale;
    };
    // Shared because both tween callbacks use it after this method has returned: the first
    // refreshes the pose, the second blends from it.
    auto start = std::make_shared<Start>(Start{t.LocalPosition(), t.LocalRotation(), t.LocalScale()});
    Platform::Handle<Platform::GameObject> handle(item);
    auto tween = Platform::Tweens::Custom(
        CommonItemFlightDuration,
        [start, handle](Platform::Tweener&) {
            if (auto* o = handle.Get()) {
                auto& tr = o->GetTransform();
                *start = Start{tr.LocalPosition(), tr.LocalRotation(), tr.LocalScale()};
            }
        },
        [start, handle](Platform::Tweener& tw, float position) {
            auto* o = handle.Get();
            if (!o) return;
            const float e = tw.EasedAt(position);
            auto& tr = o->GetTransform();
            // Each value blends from the start pose by e. From local (2, 0, 0), e = 0.5 gives (1,
            // 0.5, 0) at half the starting scale; e = 1 ends one unit above the anchor, unrotated
            // and at scale zero.
            tr.SetLocalPosition(start->Position + (CommonItemFlightEnd - start->Position) * e);
            tr.SetLocalRotation(Platform::Math::Slerp(start->Rotation, Platform::Math::Identity, e));
            tr.SetLocalScale(start->Scale * (1.0f - e));
        },
        [handle] { return handle.IsAlive(); }, &t);
    tween->SetLink(item);
    // However the flight ends, the item goes back to its pool (unless the
    // pools went with the scene first). A scene that is being torn down (the
    // game closing while coins fly) takes the item with it: nothing to give back.
    auto giveBack = [handle, pools = _productsPoolStorage, key] {
        auto* o = handle.Get();
        if (!o || !o->GetScene().IsLive()) return;
        try {
            pools->Get(key).Push(*o);
        } catch (const Platform::ObjectDisposed&) {
        }
    };
    tween->OnComplete(giveBack);
    tween->OnKill(giveBack);
}

void ProductSender::SendGoods(CharacterBase& character, int amount) {
    if (amount <= 0) return;
    auto& products = Products();
    auto& stack = Stack();
    const auto& product = ProductId();
    // Asked again before each item, so a character that fills up midway stops the transfer with
    // the rest still counted and on the pile.
    for (int i = 0; i < amount && character.CanReceiveProduct(product); ++i) {
        // The pile holds what the count says; should a scene break that, the
        // hand-over stops rather than counting out an item that is not there.
        ItemsStacking::ItemPopResult popped;
        if (!stack.TryPop(product, popped)) return;
        products.SetValue(products.Value() - 1);
        // The item enters the character's stack at the pose it had on the pile, so its move starts
        // from there.
        character.ProductsStack().Push({product, true}, popped.Position, popped.Rotation);
        // Published per item with an amount of 1, after count and stacks have changed, so
        // listeners see the finished transfer.
        _messages->Publish(Quests::ProductSendQuestTargetData::CreateCompleteMessage(character.TypeId(), GetPersistenceId(), product, 1));
        if (_sendSubject) _sendSubject->OnNext(character.TypeId());
    }
}

Products::ICommonProductStorage& ProductSender::Wallet() const {
    if (!_wallet) throw Platform::InvalidOperation("The sender " + GetGameObject().Name() + " is not injected");
    return *_wallet;
}

Platform::MessageBroker& ProductSender::Messages() const {
    if (!_messages) throw Platform::InvalidOperation("The sender " + GetGameObject().Name() + " is not injected");
    return *_messages;
}

ItemsStacking::ProductsStack& ProductSender::Stack() const {
    // The handle is resolved on each call, so a pile destroyed during play raises this error
    // instead of leaving a stale pointer.
    auto* stack = _productsStack.Get();
    if (!stack) throw Platform::InvalidOperation("The sender " + GetGameObject().Name() + " has no pile");
    return *stack;
}

Persistence::ProductPersistentComponent& ProductSender::Products() const {
    if (!_products) throw Platform::InvalidOperation("The sender " + GetGameObject().Name() + " is not initialised");
    return *_products;
}

} // namespace Brackwell::Dockmere::Level
