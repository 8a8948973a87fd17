/*
 * Takes a configured product from characters standing in a zone and piles it up, with one pause
 * shared by all of them. OnRun subscribes to the zone's stay events, and each event calls
 * TakeStep, which moves at most one item. A successful step clears _canGive and starts a timer
 * that sets it again; stay events in between are dropped, whichever character they come from.
 */
#include "level/stations/FishExchanger.hpp"

#include <cmath>

#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/rx/Observables.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "world/characters/CharacterBase.hpp"
#include "world/triggers/TriggerReactiveExtensions.hpp"

namespace Brackwell::Dockmere::Level {

using Gameplay::Characters::CharacterIdsProvider;

DOCKMERE_REGISTER(Component, FishExchanger, "FishExchanger");

// _canGive and _wait are left at their defaults, so a copy made during a wait is ready to take at
// once.
FishExchanger::FishExchanger(const FishExchanger& other)
    : Platform::ComponentBase<FishExchanger, LevelObjectBehaviourBase>(other),
      _productPersistenceIdProvider(other._productPersistenceIdProvider),
      _productsStack(other._productsStack),
      _trigger(other._trigger),
      _productPersistentComponentProvider(other._productPersistentComponentProvider) {}

template <class V>
void FishExchanger::Fields(V& v) {
    // The base reads its own fields here; without this call the level object's id provider would
    // not be loaded.
    LevelObjectBehaviourBase::Fields(v);
    v.Required("ProductPersistenceIdProvider", _productPersistenceIdProvider)
        .Required("ProductsStack", _productsStack)
        .Required("Trigger", _trigger)
        .Field("ProductPersistentComponentProvider", _productPersistentComponentProvider);
}

DOCKMERE_FIELDS(FishExchanger);

void FishExchanger::OnRun() {
    auto* zone = _trigger.Get();
    if (!zone) throw Platform::InvalidOperation("The fish point " + GetGameObject().Name() + " has no zone");
    // The handle is checked on each event, so one that arrives after this component is destroyed
    // does nothing.
    Platform::Handle<FishExchanger> self(this);
    GetGameObject().AddDisposable(Gameplay::Triggers::TriggerReactiveExtensions::OnStayAsObservable(*zone).Subscribe(
        [self](const Zone::StayArgs& args) {
            auto* point = self.Get();
            if (point && args.DetectedObject) point->TakeStep(*args.DetectedObject);
        }));
}

void FishExchanger::TakeStep(CharacterIdsProvider& ids) {
    if (!_canGive) return;
    auto* carried = ids.GetGameObject().GetComponentInChildren<ItemsStacking::ProductsStack>();
    const auto* product = _productPersistenceIdProvider.Get();
    auto* pile = _productsStack.Get();
    // All references are checked before the pop, so a missing pile cannot cost the character an
    // item.
    if (!carried || !product || !pile) return;
    ItemsStacking::ItemPopResult popped;
    if (!carried->TryPop(product->Id(), popped)) return;
    pile->Push({product->Id(), true}, popped.Position, popped.Rotation);
    // Cleared only after a successful pop, so a character with nothing to give does not make the
    // others wait.
    _canGive = false;
    const auto* character = ids.GetGameObject().GetComponentInChildren<Gameplay::Characters::CharacterBase>();
    // Without a character or its config the interval is 0. An interval of 0.2507 seconds is cut to
    // 250 milliseconds, giving a wait of 0.25.
    const float interval = character && character->Config() ? character->Config()->ReceiveProductInterval() : 0.0f;
    // Whole milliseconds, truncated; the wait is disposed with this component.
    const double seconds = std::trunc(static_cast<double>(interval) * 1000.0) / 1000.0;
    Platform::Handle<FishExchanger> self(this);
    _wait = Platform::Timer(seconds).Subscribe([self](const std::int64_t&) {
        if (auto* point = self.Get()) point->_canGive = true;
    });
}

} // namespace Brackwell::Dockmere::Level
