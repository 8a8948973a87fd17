/*
 * Collects a price from the wallet bit by bit and signals once it is fully paid. Init loads the
 * price, the wallet amount and the paid amount; Run, which relies on Init's result, then
 * subscribes to the trigger, whose enter and exit events maintain the payer list. Update drives
 * Tick, which turns elapsed time into whole coins for Pay, and Pay moves the amount, refreshes the
 * view and starts the delayed completion. _completing covers that delay, and _emitted marks the
 * opening as announced and stops payments from Tick. The refresh and completion coroutines share
 * one lifetime token, cancelled on disable and destruction.
 */
#include "level/unlockers/ProductSpendUnlockerCore.hpp"

#include <algorithm>
#include <string>

#include "foundation/persistence/IPersistenceService.hpp"
#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/ErrorGuard.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/Forget.hpp"
#include "platform/tasks/Waits.hpp"
#include "shell/products/CommonProductStorageExtension.hpp"
#include "shell/products/ICommonProductStorage.hpp"
#include "shell/products/MoneyAnimation.hpp"
#include "shell/settings/ConfigsData.hpp"
#include "world/player/PlayerCharacterMarker.hpp"
#include "world/triggers/TriggerReactiveExtensions.hpp"

namespace Brackwell::Dockmere::Level {

using namespace Brackwell::Platform;
using ::Brackwell::Utils::Persistence::IPersistenceService;
using ::Brackwell::Utils::Persistence::PersistenceServiceExtension;
using Gameplay::Player::PlayerCharacterMarker;
using Gameplay::Triggers::TriggerReactiveExtensions;

DOCKMERE_REGISTER(Component, ProductSpendUnlockerCore, "ProductSpendUnlockerCore");

template <class V>
void ProductSpendUnlockerCore::Fields(V& v) {
    UnlockerCore::Fields(v);
    v.Field("PersistenceIdProvider", _persistenceIdProvider)
        .Field("ProductPersistenceIdProvider", _productPersistenceIdProvider)
        .Required("Trigger", _trigger)
        .Required("SelfView", _selfView)
        .Field("MoneyTemplate", _moneyTemplate);
}

DOCKMERE_FIELDS(ProductSpendUnlockerCore);

ProductSpendUnlockerCore::ProductSpendUnlockerCore(const ProductSpendUnlockerCore& other)
    : ComponentBase(other), _persistenceIdProvider(other._persistenceIdProvider),
      _productPersistenceIdProvider(other._productPersistenceIdProvider), _trigger(other._trigger),
      _selfView(other._selfView), _moneyTemplate(other._moneyTemplate) {}

ProductSpendUnlockerCore::~ProductSpendUnlockerCore() { EndLifetime(); }

void ProductSpendUnlockerCore::Construct(Resolver& resolver) {
    Construct(resolver.Resolve<IPersistenceService>(), resolver.Resolve<Products::ICommonProductStorage>());
}

void ProductSpendUnlockerCore::Construct(std::shared_ptr<IPersistenceService> persistence,
                                         std::shared_ptr<Products::ICommonProductStorage> commonProductStorage) {
    if (!persistence) throw ArgumentNull("persistence");
    if (!commonProductStorage) throw ArgumentNull("commonProductStorage");
    _persistence = std::move(persistence);
    _commonProductStorage = std::move(commonProductStorage);
}

void ProductSpendUnlockerCore::SetParts(Handle<UnlockerPersistenceIdProvider> id,
                                        Handle<Products::ProductPersistenceIdProvider> product,
                                        Handle<Gameplay::Triggers::PlayerCharacterTrigger> trigger,
                                        Handle<ProductSpendUnlockerView> view, TemplateRef moneyTemplate) {
    _persistenceIdProvider = std::move(id);
    _productPersistenceIdProvider = std::move(product);
    _trigger = std::move(trigger);
    _selfView = std::move(view);
    _moneyTemplate = std::move(moneyTemplate);
}

// The fallback to the own object applies only when the handle yields nothing; a provider that is
// set but has no id throws instead.
const std::shared_ptr<const UnlockerPersistenceId>& ProductSpendUnlockerCore::UnlockerId() const {
    const UnlockerPersistenceIdProvider* provider = _persistenceIdProvider.Get();
    if (!provider) provider = GetGameObject().GetComponent<UnlockerPersistenceIdProvider>();
    if (!provider || !provider->Id())
        throw InvalidOperation("The spend zone '" + GetGameObject().Name() + "' has no unlocker id");
    return provider->Id();
}

const std::shared_ptr<const Products::ProductPersistenceId>& ProductSpendUnlockerCore::ProductId() const {
    const Products::ProductPersistenceIdProvider* provider = _productPersistenceIdProvider.Get();
    if (!provider) provider = GetGameObject().GetComponent<Products::ProductPersistenceIdProvider>();
    if (!provider || !provider->Id())
        throw InvalidOperation("The spend zone '" + GetGameObject().Name() + "' names no currency");
    return provider->Id();
}

// A negative configured amount counts as 0, a free spot. The result is also 0 before Init, which
// is why IsUnlocked tests _config itself.
int ProductSpendUnlockerCore::Price() const { return _config ? std::max(_config->Amount(), 0) : 0; }

int ProductSpendUnlockerCore::GetAmount() const { return Price(); }

// Compares amounts instead of keeping an "open" flag, so the configured price decides: with 80
// paid, a price of 100 leaves the spot locked and a price of 80 opens it.
bool ProductSpendUnlockerCore::IsUnlocked() const { return _config && _unlock && _unlock->Value() >= Price(); }

void ProductSpendUnlockerCore::Init(const std::shared_ptr<const Configs::ConfigsData>& configsData) {
    if (!configsData) throw ArgumentNull("configsData");
    if (!_persistence || !_commonProductStorage)
        throw InvalidOperation("The spend zone '" + GetGameObject().Name() + "' is not injected");
    _config = configsData->Get<Configs::ProductSpendUnlockerConfig>(*UnlockerId());
    _commonProductAmount = Products::CommonProductStorageExtension::Get(*_commonProductStorage, *ProductId());
    _unlock = PersistenceServiceExtension::GetOrAddComponent<Persistence::UnlockPersistentComponent>(*_persistence,
                                                                                                     UnlockerId());
    // An AsyncSubject replays its value to late subscribers, so an opening announced below still
    // reaches those who subscribe after Init. A subscription taken before Init belongs to the
    // replaced subject and does not hear it.
    _unlockSubject = std::make_shared<AsyncSubject<Unit>>();
    _emitted = false;
    if (IsUnlocked()) {
        _emitted = true;
        _unlockSubject->OnNext(Unit{});
        _unlockSubject->OnCompleted();
    }
    StartViewRefresh(_unlock->Value(), Price());
}

void ProductSpendUnlockerCore::SetInitState(UnlockerState state) { ChangeState(state); }

// Payers stay listed and only their fractions are cleared, so a player still inside when the state
// returns to Locking pays again without a new entry.
void ProductSpendUnlockerCore::ChangeState(UnlockerState state) {
    _state = state;
    if (auto* view = View()) view->SetVisible(state == UnlockerState::Locking);
    // Whatever was gathered toward the next coin is dropped with the spot.
    if (state != UnlockerState::Locking)
        for (auto& payer : _payers) payer.Fraction = 0;
}

// _state is left alone: whether money is taken still depends on ChangeState.
void ProductSpendUnlockerCore::SetUnlockActive(bool lockAndActive) {
    if (auto* view = View()) view->SetVisible(lockAndActive);
    if (auto* trigger = _trigger.Get()) trigger->GetGameObject().SetActive(lockAndActive);
}

void ProductSpendUnlockerCore::Run() {
    if (_running) return;
    _running = true;
    // A spot that Init found paid needs no payers. It still counts as running, so a later call
    // returns at once.
    if (_emitted) return;
    auto* trigger = _trigger.Get();
    if (!trigger) throw InvalidOperation("The spend zone '" + GetGameObject().Name() + "' has no trigger");
    // The callbacks capture a handle instead of this, so an event arriving after the object is
    // gone finds null and does nothing.
    Handle<ProductSpendUnlockerCore> self(this);
    // A player already inside counts as entering now; each entry starts a
    // fresh accumulator that its exit ends.
    Disposable enters = TriggerReactiveExtensions::OnEnterAsObservable(*trigger, true).Subscribe(
        [self](PlayerCharacterMarker* const& player) {
            ProductSpendUnlockerCore* core = self.Get();
            if (!core || !player) return;
            // Dropping an earlier entry of the same player first keeps a repeated enter from
            // listing them twice and doubling the rate.
            std::erase_if(core->_payers, [player](const Payer& p) { return p.Player.Get() == player; });
            core->_payers.push_back({Handle<PlayerCharacterMarker>(player), 0});
        });
    Disposable exits = TriggerReactiveExtensions::OnExitAsObservable(*trigger).Subscribe(
        [self](PlayerCharacterMarker* const& player) {
            // Entries whose player no longer exists are swept out here as well, since they would
            // match no later exit.
            if (ProductSpendUnlockerCore* core = self.Get())
                std::erase_if(core->_payers, [player](const Payer& p) { return !p.Player || p.Player.Get() == player; });
        });
    _entries.Add(std::move(enters));
    _entries.Add(std::move(exits));
    // Also ended with the object, should it go before it opens.
    AddTo(Disposable::Create([self]() {
              if (ProductSpendUnlockerCore* core = self.Get()) core->_entries.Clear();
          }),
          GetGameObject());
}

void ProductSpendUnlockerCore::Update() { Tick(GetEngine().GetTime().DeltaTime()); }

void ProductSpendUnlockerCore::Tick(float deltaTime) {
    if (!_running || _emitted || _state != UnlockerState::Locking || _payers.empty()) return;
    const int price = Price();
    // The loop walks a copy and looks up the live entry each time, so a list changed during Pay
    // neither breaks the iteration nor charges a player who has left.
    const auto payers = _payers;
    for (const auto& entry : payers) {
        PlayerCharacterMarker* player = entry.Player.Get();
        auto it = std::find_if(_payers.begin(), _payers.end(), [&](const Payer& p) { return p.Player.Get() == player; });
        if (!player || it == _payers.end()) continue;
        // A moving player pays nothing and loses the gathered fraction, so the next stop starts
        // from 0.
        if (player->ShouldMove()) {
            it->Fraction = 0;
            continue;
        }
        const float unlockTime = player->GetUnlockTime();
        // The negated test also skips NaN; a zero time would make the division below infinite and
        // its cast to int undefined.
        if (!(unlockTime > 0)) continue;
        // The fraction carries what is too small to pay. With a price of 10, an unlock time of 4
        // and frames of 0.5 seconds, each frame adds 1.25: the first three pay 1 and carry 0.25,
        // 0.5 and 0.75, and the fourth reaches 2.0 and pays 2.
        const float acc = deltaTime / unlockTime * static_cast<float>(price) + it->Fraction;
        const int whole = static_cast<int>(acc);
        it->Fraction = acc - static_cast<float>(whole);
        // Capped by the unpaid rest and then by the wallet: 7 whole coins with 5 unpaid and 3 in
        // the wallet pay 3. The other 4 are dropped, not carried over.
        int n = std::min(whole, std::max(price - _unlock->Value(), 0));
        n = std::min(n, _commonProductAmount->Value());
        if (n > 0) Pay(n, player);
        if (_emitted) return;
    }
}

// Tick applies the caps before calling; here the amount only has to be above 0, so another caller
// must bring its own limits.
void ProductSpendUnlockerCore::Pay(int receiveAmount, PlayerCharacterMarker* player) {
    if (receiveAmount <= 0) throw ArgumentOutOfRange("receiveAmount", std::to_string(receiveAmount), "Not supported");
    if (!_unlock || !_commonProductAmount) throw InvalidOperation("The spend zone is not initialised");
    _commonProductAmount->SetValue(_commonProductAmount->Value() - receiveAmount);
    _unlock->SetValue(_unlock->Value() + receiveAmount);
    StartViewRefresh(_unlock->Value(), Price());
    const double now = GetEngine().GetTime().GameTime();
    // The interval is shared by all payers: after a coin at 2.0, a payment at 2.05 launches none
    // and one at 2.15 does. The money moves either way.
    if (player && now - _latestProductSpawnTime > MoneyFlightInterval) {
        _latestProductSpawnTime = now;
        LaunchMoneyFlight(*player);
    }
    // _completing keeps a further payment during the delay from starting a second completion.
    if (!_emitted && !_completing && _unlock->Value() >= Price()) StartCompletion();
}

void ProductSpendUnlockerCore::LaunchMoneyFlight(PlayerCharacterMarker& player) {
    if (!_moneyTemplate) return;
    ProductSpendUnlockerView* view = View();
    const float duration = view ? view->MoneyFlyDuration() : 1.0f;
    // Pay calls this after moving the money but before its completion check, so an exception
    // escaping here would leave a fully paid spot without its completion.
    ErrorGuard::Run("ProductSpendUnlockerCore", [&] {
        GameObject& coin = _moneyTemplate.Instantiate(&GetGameObject());
        coin.GetTransform().SetLocalPosition(Vector3(0.0f));
        coin.AddComponent<Products::MoneyAnimation>().StartConsumableFlight(player.CommonProductsFlightAnchor(), duration);
    });
}

void ProductSpendUnlockerCore::StartCompletion() {
    // Raised before the coroutine starts: should that finish within the call, it clears the flag,
    // and setting it afterwards would leave it stuck.
    _completing = true;
    ProductSpendUnlockerView* view = View();
    Forget(CompleteAsync(Handle<ProductSpendUnlockerCore>(this), view ? view->MoneyFlyDuration() : 0.0f, LifetimeToken()));
}

Task<> ProductSpendUnlockerCore::CompleteAsync(Handle<ProductSpendUnlockerCore> handle, float delay, CancellationToken ct) {
    // The last coin lands before the spot opens.
    co_await Delay(static_cast<double>(delay), ct);
    ProductSpendUnlockerCore* core = handle.Get();
    if (!core) co_return;
    core->_completing = false;
    if (core->_emitted) co_return;
    // The flags, subscriptions and payers are settled before listeners are told, so one that calls
    // back into this object finds it finished.
    core->_emitted = true;
    core->_entries.Clear();
    core->_payers.clear();
    // The local pointer keeps the subject alive through both calls, even if a listener destroys
    // the core.
    auto subject = core->_unlockSubject;
    if (auto* view = core->View()) view->PlayUnlockFeedback();
    // An AsyncSubject delivers its value only on completion, so both calls are needed, in this
    // order.
    subject->OnNext(Unit{});
    subject->OnCompleted();
}

void ProductSpendUnlockerCore::StartViewRefresh(int paid, int price) {
    Forget(RefreshViewAsync(_selfView, paid, price, LifetimeToken()));
}

// The amounts are passed by value, so overlapping refreshes each show the state after their own
// payment, one flight later. The view is looked up again because it can go during the wait.
Task<> ProductSpendUnlockerCore::RefreshViewAsync(Handle<ProductSpendUnlockerView> view, int paid, int price,
                                                  CancellationToken ct) {
    ProductSpendUnlockerView* v = view.Get();
    if (!v) co_return;
    co_await Delay(static_cast<double>(v->MoneyFlyDuration()), ct);
    v = view.Get();
    if (!v) co_return;
    // A price of 100 with 30 paid shows 70 and fills 0.3; paying more than the price still shows 0
    // and a full bar.
    const int remaining = std::max(price - paid, 0);
    v->SetProductAmount(remaining);
    // A free spot is full at once.
    v->SetProgressFill(price > 0 ? 1.0f - static_cast<float>(remaining) / static_cast<float>(price) : 1.0f);
    v->PlayProductSpendFeedback();
}

// The source is made on demand, so after EndLifetime the next wait gets a fresh token that is not
// cancelled.
CancellationToken ProductSpendUnlockerCore::LifetimeToken() {
    if (!_lifetime) _lifetime = std::make_unique<CancellationTokenSource>();
    return _lifetime->Token();
}

void ProductSpendUnlockerCore::EndLifetime() {
    // A cancelled completion does not reach the line that clears this flag; left set, it would
    // stop Pay from starting another.
    _completing = false;
    if (!_lifetime) return;
    // Moved out of the member first, so a token requested while cancellation runs comes from a new
    // source, not the one being ended.
    auto lifetime = std::move(_lifetime);
    lifetime->CancelThenDispose();
}

void ProductSpendUnlockerCore::OnDisable() { EndLifetime(); }

// Restarts what OnDisable cancelled, with the full delay again. Before Init there are no amounts
// to show, and before Run or after the announcement no completion is started.
void ProductSpendUnlockerCore::OnEnable() {
    if (!_unlock || !_config) return;
    StartViewRefresh(_unlock->Value(), Price());
    if (_running && !_emitted && _unlock->Value() >= Price()) StartCompletion();
}

} // namespace Brackwell::Dockmere::Level
