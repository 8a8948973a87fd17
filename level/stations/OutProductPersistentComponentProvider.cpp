/*
 * Gives other station code the output count of the level object named by its id provider.
 * Construct must have supplied the persistence service before Get is called. Get then looks the
 * count up by id in that service and adds the component when it does not exist yet.
 */
#include "level/stations/OutProductPersistentComponentProvider.hpp"

#include "foundation/persistence/PersistenceServiceExtension.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/di/Resolver.hpp"
#include "platform/scene_io/ComponentRegistry.hpp"
#include "platform/scene_io/FieldReader.hpp"
#include "shell/persistence/OutProductPersistentComponent.hpp"

namespace Brackwell::Dockmere::Level {

DOCKMERE_REGISTER(Component, OutProductPersistentComponentProvider, "OutProductPersistentComponentProvider");

void OutProductPersistentComponentProvider::Construct(Platform::Resolver& resolver) {
    Construct(resolver.Resolve<::Brackwell::Utils::Persistence::IPersistenceService>());
}

void OutProductPersistentComponentProvider::Construct(std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> persistence) {
    if (!persistence) throw Platform::ArgumentNull("persistence");
    _persistence = std::move(persistence);
}

// Nothing is kept between calls: each one reads the id and asks the service again. A missing
// service, provider or id throws before the service is touched, so no count is created without a
// level object to belong to.
std::shared_ptr<Persistence::ProductPersistentComponent> OutProductPersistentComponentProvider::Get() {
    if (!_persistence) throw Platform::InvalidOperation("The count provider on " + GetGameObject().Name() + " is not injected");
    const auto* provider = _persistenceIdProvider.Get();
    if (!provider || !provider->Id())
        throw Platform::InvalidOperation("The count provider on " + GetGameObject().Name() + " names no level object");
    return ::Brackwell::Utils::Persistence::PersistenceServiceExtension::GetOrAddComponent<Persistence::OutProductPersistentComponent>(
        *_persistence, provider->Id());
}

template <class V>
void OutProductPersistentComponentProvider::Fields(V& v) {
    v.Required("PersistenceIdProvider", _persistenceIdProvider);
}

DOCKMERE_FIELDS(OutProductPersistentComponentProvider);

} // namespace Brackwell::Dockmere::Level
