/*
 * Runs an exchange in a fixed order: the number of rounds is settled, the passenger's products
 * move into the receive modules, the service time passes frame by frame, and out items move from
 * the sending pile to the passenger. CanExchange tells beforehand whether at least one round is
 * possible. Construct must come before OnInit, which fetches the saved out count that HandOver
 * lowers. The coroutine holds handles rather than references and looks its objects up again after
 * waiting.
 */
#include "level/exchangers/ProductExchanger.hpp"

#include <algorithm>
#include <utility>

#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "platform/tasks/Waits.hpp"
#include "world/player/PlayerUpgradeValue.hpp"

namespace Brackwell::Dockmere::Level {

using namespace Brackwell::Platform;
using Gameplay::Characters::CharacterBase;
using ItemsStacking::ItemPopResult;
using ItemsStacking::ProductsStack;

DOCKMERE_REGISTER(Component, ProductExchanger, "ProductExchanger");

// Copies only the content fields. The injected services and _outProducts stay null, so a copy
// needs its own Construct and OnInit.
ProductExchanger::ProductExchanger(const ProductExchanger& other)
    : ComponentBase(other),
      _receiveModules(other._receiveModules),
      _sendingStack(other._sendingStack),
      _sendingProductPersistenceIdProvider(other._sendingProductPersistenceIdProvider),
      _queue(other._queue),
      _view(other._view) {}

template <class V>
void ProductExchanger::Fields(V& v) {
    LevelObjectBehaviourBase::Fields(v);
    v.Required("ReceiveModules", _receiveModules)
        .Required("SendingStack", _sendingStack)
        .Required("SendingProductPersistenceIdProvider", _sendingProductPersistenceIdProvider)
        .Required("Queue", _queue)
        .Required("View", _view);
}

DOCKMERE_FIELDS(ProductExchanger);

void ProductExchanger::CheckFields(FieldReader& reader) const {
    // With no module GetExchangeSize would stay 0 and CanExchange could not be true.
    if (_receiveModules.empty()) reader.Fail(reader.FieldPath("ReceiveModules"), "a service counter needs at least one receive module");
}

void ProductExchanger::Construct(Resolver& resolver) {
    auto persistence = resolver.Resolve<Utils::Persistence::IPersistenceService>();
    auto levels = resolver.Resolve<LevelStorage>();
    Construct(std::move(persistence), std::move(levels), resolver.Resolve<Configs::GameplayUpgradesConfig>());
}

void ProductExchanger::Construct(std::shared_ptr<Utils::Persistence::IPersistenceService> persistence,
                                 std::shared_ptr<LevelStorage> levels,
                                 std::shared_ptr<const Configs::GameplayUpgradesConfig> config) {
    if (!persistence) throw ArgumentNull("persistence");
    _persistence = std::move(persistence);
    _levels = std::move(levels);
    _upgradesConfig = std::move(config);
}

void ProductExchanger::OnInit() {
    if (!_persistence) throw InvalidOperation("ProductExchanger is initialised before injection");
    _outProducts = Utils::Persistence::PersistenceServiceExtension::GetOrAddComponent<Persistence::ProductPersistentComponent>(
        *_persistence, GetPersistenceId());
}

// Throws rather than returning null, as do the three accessors below, so callers can use the
// reference without a check.
Gameplay::Queues::CharacterQueue& ProductExchanger::Queue() const {
    auto* queue = _queue.Get();
    if (!queue) throw InvalidOperation("ProductExchanger on " + GetGameObject().Name() + " has no queue");
    return *queue;
}

const std::shared_ptr<const Products::ProductPersistenceId>& ProductExchanger::OutProductId() const {
    auto* provider = _sendingProductPersistenceIdProvider.Get();
    if (!provider) throw InvalidOperation("ProductExchanger on " + GetGameObject().Name() + " has no out product");
    return provider->Id();
}

ProductExchangerView& ProductExchanger::View() const {
    auto* view = _view.Get();
    if (!view) throw InvalidOperation("ProductExchanger on " + GetGameObject().Name() + " has no view");
    return *view;
}

ProductsStack& ProductExchanger::SendingStack() const {
    auto* stack = _sendingStack.Get();
    if (!stack) throw InvalidOperation("ProductExchanger on " + GetGameObject().Name() + " has no sending pile");
    return *stack;
}

// Nothing is cached here: each call builds the value anew from the level storage and the config,
// which the wait in RunExchangeAsync relies on to notice an upgrade.
float ProductExchanger::GetCurrentServiceDuration() const {
    return Gameplay::Player::PlayerUpgradeValue(_levels.get(), _upgradesConfig.get(), Configs::GameplayUpgradeKind::ExchangeServiceDuration)
        .ValueAsFloat();
}

// Takes the maximum, not the sum, because one round takes up to one item for every module. A
// passenger with 3 of one product and 1 of another gives 3 rounds, not 4.
int ProductExchanger::GetExchangeSize(const ProductsStack& characterProductsStack) const {
    int size = 0;
    for (const auto& handle : _receiveModules) {
        if (const auto* module = handle.Get()) size = std::max(size, characterProductsStack.CountOf(module->ProductPersistenceId()));
    }
    return size;
}

bool ProductExchanger::CanExchange(const CharacterBase& character) const {
    // One out item is enough, even if the passenger carries more; RunExchangeAsync then limits the
    // rounds to what the pile holds.
    return SendingStack().CountOf(OutProductId()) >= 1 && GetExchangeSize(character.ProductsStack()) > 0;
}

// Goes round by round across the modules, so different products leave the passenger in turn. With
// 3 of A, 1 of B and 3 rounds, the first round takes A and B, the second takes A and drops B's
// module, and the third takes A.
void ProductExchanger::TakeRounds(CharacterBase& character, int rounds) {
    ProductsStack& carried = character.ProductsStack();
    std::vector<ExchangerReceiveModule*> modules;
    for (const auto& handle : _receiveModules) {
        if (auto* module = handle.Get()) modules.push_back(module);
    }
    for (int round = 0; round < rounds; ++round) {
        // A reference to the pointer, so that clearing it below lasts into the later rounds; the
        // list is local, so _receiveModules is not touched.
        for (auto*& module : modules) {
            if (!module) continue;
            ItemPopResult popped;
            if (!carried.TryPop(module->ProductPersistenceId(), popped)) {
                module = nullptr; // run out on this passenger: skipped from now on
                continue;
            }
            module->PushAnimated(popped.Position, popped.Rotation);
        }
    }
}

void ProductExchanger::HandOver(CharacterBase& character, int rounds) {
    // The pile is shared by count with the stations that stock it and may
    // have lost items during the service; the passenger gets what is left
    // rather than waiting at the desk for good.
    ProductsStack& pile = SendingStack();
    ProductsStack& carried = character.ProductsStack();
    const auto& outId = OutProductId();
    for (int i = 0; i < rounds; ++i) {
        ItemPopResult popped;
        if (!pile.TryPop(outId, popped)) break;
        // Lowered once per popped item to follow the pile, and held at 0 in case the saved count
        // is behind it.
        if (_outProducts) _outProducts->SetValue(std::max(0, _outProducts->Value() - 1));
        carried.Push({outId, true}, popped.Position, popped.Rotation);
    }
}

// Turns the references into handles before the coroutine starts, because the counter or the
// passenger may be destroyed while it waits.
Task<> ProductExchanger::ExchangeAsync(CharacterBase& character, CancellationToken ct, Progress progress) {
    return RunExchangeAsync(Handle<ProductExchanger>(*this), Handle<CharacterBase>(character), std::move(ct), std::move(progress));
}

Task<> ProductExchanger::RunExchangeAsync(Handle<ProductExchanger> self, Handle<CharacterBase> character, CancellationToken ct,
                                          Progress progress) {
    ct.ThrowIfCancellationRequested();
    ProductExchanger* exchanger = self.Get();
    CharacterBase* served = character.Get();
    if (!exchanger || !served) co_return;

    // Fixed before anything is taken, so the passenger is not charged for more rounds than the
    // pile can cover at this moment: 4 carried against 3 in the pile gives 3 rounds.
    const int rounds = std::min(exchanger->GetExchangeSize(served->ProductsStack()),
                                exchanger->SendingStack().CountOf(exchanger->OutProductId()));
    exchanger->TakeRounds(*served, rounds);

    // Progress is kept as a fraction, not as elapsed seconds, so a new duration affects only what
    // remains. With frames of 0.5 s and a duration of 2 s, the first frame gives 0.25; if the
    // duration then drops to 1 s, the next adds 0.5 for 0.75, and the one after is capped at 1.
    float done = 0;
    if (progress) progress(done);
    while (done < 1) {
        // The duration is read at every frame, so a service-duration upgrade
        // bought during the wait shortens the rest of it at once.
        if (exchanger->GetCurrentServiceDuration() <= 0) {
            done = 1;
        } else {
            co_await NextFrame(ct);
            // The pointer from before the wait may be stale, so it is looked up again; if the
            // counter is gone, the exchange ends without a hand-over.
            exchanger = self.Get();
            if (!exchanger) co_return;
            const float duration = exchanger->GetCurrentServiceDuration();
            const float delta = exchanger->GetEngine().GetTime().DeltaTime();
            // The duration may have reached 0 during the awaited frame, so it is tested again
            // before dividing.
            done = duration <= 0 ? 1.0f : std::min(done + delta / duration, 1.0f);
        }
        if (progress) progress(done);
    }

    // The passenger is looked up again only here, since the loop does not use it. If it is gone,
    // the products already taken stay with the modules and the sending pile is left alone.
    served = character.Get();
    if (!served) co_return;
    exchanger->HandOver(*served, rounds);
}

} // namespace Brackwell::Dockmere::Level
