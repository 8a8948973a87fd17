/*
 * Lets characters in a zone hand over goods up to a maximum. OnInit needs the injected service; it
 * fetches the config and the saved count and gives the count and the maximum to the tick
 * component. OnRun starts the zone's timers, whose ticks go through Tick. That method stops at a
 * full count and otherwise leaves the transfer to the tick component.
 */
#include "level/stations/ProductReceiver.hpp"

#include <utility>

#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "level/stations/CharacterZoneTimers.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Level {

using Gameplay::Characters::CharacterBase;

DOCKMERE_REGISTER(Component, ProductReceiver, "ProductReceiver");

// The copy keeps the zone and the tick component but no service, config or count, so it must be
// injected and initialised itself.
ProductReceiver::ProductReceiver(const ProductReceiver& other)
    : Platform::ComponentBase<ProductReceiver, LevelObjectBehaviourBase>(other), _trigger(other._trigger), _tick(other._tick) {}

template <class V>
void ProductReceiver::Fields(V& v) {
    LevelObjectBehaviourBase::Fields(v);
    v.Required("Trigger", _trigger).Required("Tick", _tick);
}

DOCKMERE_FIELDS(ProductReceiver);

void ProductReceiver::Construct(Platform::Resolver& resolver) {
    Construct(resolver.Resolve<::Brackwell::Utils::Persistence::IPersistenceService>());
}

void ProductReceiver::Construct(std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> persistence) {
    if (!persistence) throw Platform::ArgumentNull("persistence");
    _persistence = std::move(persistence);
}

int ProductReceiver::Amount() const {
    if (!_products) throw Platform::InvalidOperation("The receiver " + GetGameObject().Name() + " is not initialised");
    return _products->Value();
}

int ProductReceiver::MaxAmount() const {
    if (!_config) throw Platform::InvalidOperation("The receiver " + GetGameObject().Name() + " is not initialised");
    return _config->ProductReceiver().MaxAmount();
}

void ProductReceiver::OnInit() {
    if (!_persistence) throw Platform::InvalidOperation("The receiver " + GetGameObject().Name() + " is not injected");
    auto object = ::Brackwell::Utils::Persistence::PersistenceServiceExtension::GetOrCreate(*_persistence, GetPersistenceId());
    _config = GetConfig<Configs::IHaveProductReceiverConfig>();
    _products = GetProductPersistentComponent(*object);
    auto* tick = _tick.Get();
    if (!tick) throw Platform::InvalidOperation("The receiver " + GetGameObject().Name() + " has no tick");
    // Passes the shared count itself, so what the tick component adds to it shows in Amount and in
    // the full check in Tick.
    tick->Init(_products, _config->ProductReceiver().MaxAmount());
}

// Virtual so that a derived station can choose another count. OnInit calls it after the config is
// set but while _products is still null, so an override must not use Amount.
std::shared_ptr<Persistence::ProductPersistentComponent> ProductReceiver::GetProductPersistentComponent(
    ::Brackwell::Utils::Persistence::PersistentObject& object) {
    return object.GetOrAdd<Persistence::ProductPersistentComponent>();
}

void ProductReceiver::OnRun() {
    auto* zone = _trigger.Get();
    if (!zone) throw Platform::InvalidOperation("The receiver " + GetGameObject().Name() + " has no zone");
    Platform::Handle<ProductReceiver> self(this);
    CharacterZoneTimers::Callbacks callbacks;
    // The period comes from the character, so two characters in the zone can send at different
    // rates; one without a config gives 0.
    callbacks.Period = [](const CharacterBase& c) { return c.Config() ? c.Config()->SendProductInterval() : 0.0f; };
    callbacks.Tick = [self](CharacterBase& c) {
        if (auto* receiver = self.Get()) receiver->Tick(c);
    };
    GetGameObject().AddDisposable(CharacterZoneTimers::Run(*zone, std::move(callbacks)));
}

// Does not raise the count itself. At a maximum of 10, a count of 9 still lets a tick through and
// 10 stops it.
void ProductReceiver::Tick(CharacterBase& character) {
    if (_products->Value() >= _config->ProductReceiver().MaxAmount()) return;
    if (auto* tick = _tick.Get()) tick->Tick(character.ProductsStack(), character.TypeId(), GetPersistenceId());
}

} // namespace Brackwell::Dockmere::Level
