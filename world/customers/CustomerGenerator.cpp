/*
 * Sends passengers on a timer and takes them back when their route is done. Each tick runs
 * SpawnIfPossible, which picks a counter and the area, reserves a place in three queues, spawns a
 * character and lets FillPassenger set its blackboard, load and route-done subscription. The
 * animal count is shared by two paths: handing out an animal raises it, and a new condition or an
 * emptied area sets it back to zero. Init must come before Run, as the config is read there.
 */
#include "world/customers/CustomerGenerator.hpp"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/customers/CustomerBlackboard.hpp"
#include "world/stacking/ItemsStackExtension.hpp"

namespace Brackwell::Dockmere::Gameplay::Characters {

DOCKMERE_REGISTER(Component, CustomerGenerator, "CustomerGenerator");

template <class V>
void CustomerGenerator::Fields(V& v) {
    CharacterGeneratorBase::Fields(v);
    v.Required("LuggageProductPersistenceId", _luggageProductId).Required("AnimalProductPersistenceId", _animalProductId);
}

DOCKMERE_FIELDS(CustomerGenerator);

void CustomerGenerator::Init(CharacterGeneratorContext context, std::shared_ptr<ICustomerTargetsProvider> targets,
                             Platform::Handle<Env::EquipmentPool> equipmentPool) {
    // The generator's own members are stored before the base Init, so they are in place for
    // whatever that sets off.
    _targets = std::move(targets);
    _equipmentPool = std::move(equipmentPool);
    Init(std::move(context));
}

void CustomerGenerator::OnInit() {
    _config = GetConfig<Configs::CustomerGeneratorConfig>();
    // An empty list is refused here because SpawnIfPossible draws an index from it without
    // checking again.
    if (_config->Characters().empty()) {
        throw Platform::InvalidOperation("Generator " + GetGameObject().Name() + ": its config lists no passenger kind");
    }
    _random = Platform::SystemRandom();
}

void CustomerGenerator::OnRun() {
    if (!_config) throw Platform::InvalidOperation("Generator " + GetGameObject().Name() + " runs before Init");
    // The timer callback holds a handle instead of this, so a tick that finds the generator gone
    // does nothing.
    Platform::Handle<CustomerGenerator> self(*this);
    _subscriptions.Add(Platform::Timer(_config->Delay(), _config->Interval()).Subscribe([self](const std::int64_t&) {
        if (CustomerGenerator* generator = self.Get()) generator->SpawnIfPossible();
    }));
}

void CustomerGenerator::OnDestroy() {
    _subscriptions.Dispose();
    _passengerSubscriptions.clear();
    if (_animalsCondition) _animalsCondition->Subscription.Dispose();
    _animalsCondition.reset();
    CharacterGeneratorBase::OnDestroy();
}

int CustomerGenerator::GeneratedAnimalCount() const {
    // Uses find so that asking for the count does not add an entry to the map.
    const auto found = _productToGeneratedAmount.find(_animalProductId.get());
    return found == _productToGeneratedAmount.end() ? 0 : found->second;
}

Platform::Handle<IProductExchangerTarget> CustomerGenerator::TryFindProductExchanger() {
    if (!_targets) return nullptr;
    std::vector<Platform::Handle<IProductExchangerTarget>> counters = _targets->GetProductExchangers();
    // Handles whose counter is gone are dropped first, since the loops below call through each one
    // that is left.
    std::erase_if(counters, [](const Platform::Handle<IProductExchangerTarget>& c) { return !c; });
    if (counters.empty()) return nullptr;
    int fewest = std::numeric_limits<int>::max();
    for (const auto& counter : counters) fewest = std::min(fewest, counter->Queue().Count());
    // With queue counts 3, 1 and 1, fewest is 1: the first counter is removed and the draw chooses
    // between the other two.
    std::erase_if(counters, [fewest](const Platform::Handle<IProductExchangerTarget>& c) { return c->Queue().Count() != fewest; });
    return counters[static_cast<std::size_t>(_random.Next(static_cast<int>(counters.size())))];
}

Platform::Handle<IDepartureAreaTarget> CustomerGenerator::TryFindDepartureArea() {
    // The area is looked up once and then reused; only when its handle no longer resolves is the
    // provider asked again.
    if (_departureArea) return _departureArea;
    if (!_targets || !_config->DepartureAreaId()) return nullptr;
    _departureArea = _targets->FindDepartureArea(*_config->DepartureAreaId());
    return _departureArea;
}

// Every check comes before the first reservation, so an early false leaves no place reserved by
// this attempt. From there on, a failure has to give back all three places.
bool CustomerGenerator::SpawnIfPossible() {
    if (!_config) throw Platform::InvalidOperation("Generator " + GetGameObject().Name() + " is used before Init");
    Platform::Handle<IProductExchangerTarget> exchanger = TryFindProductExchanger();
    if (!exchanger) return false;
    ::Brackwell::Utils::Queue::ICharacterQueue& counterQueue = exchanger->Queue();
    if (!counterQueue.HasPlaceToReserve()) return false;

    Platform::Handle<IDepartureAreaTarget> area = TryFindDepartureArea();
    if (!area) return false;
    ::Brackwell::Utils::Queue::ICharacterQueue* gateQueue = area->GateQueue();
    Env::EquipmentPoint* point = area->EquipmentPoint();
    ::Brackwell::Utils::Queue::ICharacterQueue* pointQueue = point ? point->CharacterQueue() : nullptr;
    if (!gateQueue || !gateQueue->HasPlaceToReserve()) return false;
    if (!pointQueue || !pointQueue->HasPlaceToReserve()) return false;

    // Checked just above, so each reservation is taken.
    counterQueue.TryReservePlace();
    gateQueue->TryReservePlace();
    pointQueue->TryReservePlace();

    const auto& kinds = _config->Characters();
    const std::shared_ptr<const CharacterId> kind = kinds[static_cast<std::size_t>(_random.Next(static_cast<int>(kinds.size())))];
    // Stays null when the spawn itself throws, which tells the handler whether there is an object
    // to hand back.
    Platform::GameObject* passenger = nullptr;
    try {
        passenger = &SpawnCharacter(kind);
        FillPassenger(*passenger, kind, *exchanger.Get(), *area.Get());
    } catch (const std::exception& error) {
        // Nobody will stand in the places reserved for this passenger.
        counterQueue.ReleaseReservedPlace();
        gateQueue->ReleaseReservedPlace();
        pointQueue->ReleaseReservedPlace();
        if (passenger) DestroyCharacter(kind, *passenger);
        Platform::Log::Error("Generator " + GetGameObject().Name() + " could not send a passenger: " + error.what());
        return false;
    }
    SetBodyMaterial(*passenger);
    return true;
}

void CustomerGenerator::FillPassenger(Platform::GameObject& passenger, const std::shared_ptr<const CharacterId>& kind,
                                      IProductExchangerTarget& exchanger, IDepartureAreaTarget& area) {
    auto* blackboard = passenger.GetComponent<CustomerBlackboard>();
    if (!blackboard) throw Platform::InvalidOperation("the passenger template " + kind->Name() + " has no CustomerBlackboard");
    auto* character = passenger.GetComponentInChildren<CharacterBase>(true);
    // Must precede the assignments below, which it would wipe, and the subscription, which would
    // fire at once on a done flag left from an earlier trip.
    blackboard->ResetState();
    blackboard->ProductExchangerTarget = Platform::Handle<IProductExchangerTarget>(exchanger);
    blackboard->DepartureAreaTarget = Platform::Handle<IDepartureAreaTarget>(area);
    blackboard->EquipmentPool = _equipmentPool;

    character->ProductsStack().Push({_luggageProductId, false});
    GenerateAnimalProductIfNeeded(area, *character);

    Platform::Handle<CustomerGenerator> self(*this);
    Platform::Handle<Platform::GameObject> object(passenger);
    Platform::Handle<CustomerBlackboard> board(*blackboard);
    // The kind is captured along with the handles because DestroyCharacter needs it to take the
    // passenger back.
    _passengerSubscriptions[&passenger] = blackboard->OnTasksCompletedAsObservable().Subscribe([self, object, board, kind](const Platform::Unit&) {
        CustomerGenerator* generator = self.Get();
        Platform::GameObject* done = object.Get();
        // The blackboard is reset even when the generator has gone, so this comes before the early
        // return.
        if (CustomerBlackboard* b = board.Get()) b->ResetState();
        if (!generator || !done) return;
        // The pool hands the same object out again: it goes back empty-handed.
        if (auto* carrier = done->GetComponentInChildren<CharacterBase>(true)) {
            ItemsStacking::ItemsStackExtension::Clear(carrier->ProductsStack());
        }
        generator->DestroyCharacter(kind, *done);
    });
}

// Keeps at most one subscription, tied to the area's current condition and told apart by Key. The
// same key leaves the binding and the count alone, so calling this for each passenger does not
// restart the count.
void CustomerGenerator::BindAnimalCondition(IDepartureAreaTarget& area) {
    std::optional<ProductConditionProgress> condition = area.FindProductCondition(_animalProductId);
    if (!condition) {
        // This flight asks for no animals: nothing to follow until one does.
        if (_animalsCondition) _animalsCondition->Subscription.Dispose();
        _animalsCondition.reset();
        return;
    }
    if (_animalsCondition && _animalsCondition->Key == condition->Key) return;
    if (_animalsCondition) _animalsCondition->Subscription.Dispose();
    // Another condition state is another flight's: its animals are handed out afresh.
    _productToGeneratedAmount[_animalProductId.get()] = 0;
    AnimalBinding binding;
    binding.Key = condition->Key;
    binding.TargetValue = condition->TargetValue;
    Platform::Handle<CustomerGenerator> self(*this);
    // The map is keyed by the id object's address, not by its value, so the callback must use the
    // same pointer as the other lookups.
    const Products::ProductPersistenceId* animal = _animalProductId.get();
    // Pairwise joins each value to the one before it: 0, 2, 0 gives (0, 2) and (2, 0), and only
    // the second pair clears the count.
    binding.Subscription = condition->CurrentValues.Pairwise().Subscribe([self, animal](const Platform::Pair<int>& change) {
        // The loaded animals left with a flight: the next flight's are handed out afresh.
        if (change.Previous != 0 && change.Current == 0) {
            if (CustomerGenerator* generator = self.Get()) generator->_productToGeneratedAmount[animal] = 0;
        }
    });
    _animalsCondition = std::move(binding);
}

// Binds first, so that the count and target belong to the current condition. With a target of 2,
// the count goes 0, 1, 2 over two passengers, and the third gets no animal.
void CustomerGenerator::GenerateAnimalProductIfNeeded(IDepartureAreaTarget& area, CharacterBase& character) {
    BindAnimalCondition(area);
    if (!_animalsCondition) return;
    int& generated = _productToGeneratedAmount[_animalProductId.get()];
    // The target is read through the function each time, so a changed value takes effect with the
    // next passenger.
    if (generated >= _animalsCondition->TargetValue()) return;
    character.ProductsStack().Push({_animalProductId, false});
    // Counted after the push, so a push that throws is not counted as an animal handed out.
    ++generated;
}

} // namespace Brackwell::Dockmere::Gameplay::Characters
