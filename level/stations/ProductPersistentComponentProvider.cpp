/*
 * Finds the plain saved count of the level object whose id it is given, for stations that ask
 * through the shared base class. The persistence service must arrive through Construct before Get
 * is called. Get looks the count up on each call and keeps no reference to it.
 */
#include "level/stations/ProductPersistentComponentProvider.hpp"

#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/persistence/ProductPersistentComponent.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, ProductPersistentComponentProvider, "ProductPersistentComponentProvider");

void ProductPersistentComponentProvider::Construct(Platform::Resolver& resolver) {
    Construct(resolver.Resolve<::Brackwell::Utils::Persistence::IPersistenceService>());
}

void ProductPersistentComponentProvider::Construct(std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> persistence) {
    if (!persistence) throw Platform::ArgumentNull("persistence");
    _persistence = std::move(persistence);
}

std::shared_ptr<Persistence::ProductPersistentComponent> ProductPersistentComponentProvider::Get() {
    if (!_persistence) throw Platform::InvalidOperation("The count provider on " + GetGameObject().Name() + " is not injected");
    const auto* provider = _persistenceIdProvider.Get();
    // An unset id provider and one without an id fail alike, before the save is touched, so no
    // count is asked for under a null id.
    if (!provider || !provider->Id())
        throw Platform::InvalidOperation("The count provider on " + GetGameObject().Name() + " names no level object");
    // Gets or adds, so a level object with no count yet still yields one for the station to work
    // on.
    return ::Brackwell::Utils::Persistence::PersistenceServiceExtension::GetOrAddComponent<Persistence::ProductPersistentComponent>(
        *_persistence, provider->Id());
}

template <class V>
void ProductPersistentComponentProvider::Fields(V& v) {
    v.Required("PersistenceIdProvider", _persistenceIdProvider);
}

DOCKMERE_FIELDS(ProductPersistentComponentProvider);

} // namespace Brackwell::Dockmere::Level
