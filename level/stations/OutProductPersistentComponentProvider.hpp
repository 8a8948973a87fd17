// Gives a converter's saved output count of the saved object of a level-object id,
// creating the object and the count when the save has none.
// Content: "PersistenceIdProvider" ({"ref": ...} to a
// LevelObjectPersistenceIdProvider, required).
#pragma once

#include <memory>

#include "foundation/persistence/IPersistenceService.hpp"
#include "level/level/LevelObjectPersistenceIdProvider.hpp"
#include "level/stations/ProductPersistentComponentProviderBase.hpp"
#include "platform/core/ComponentBase.hpp"
#include "platform/core/Handle.hpp"
#include "platform/di/IInjectable.hpp"

namespace Brackwell::Dockmere::Level {

class OutProductPersistentComponentProvider
    : public Platform::ComponentBase<OutProductPersistentComponentProvider, ProductPersistentComponentProviderBase>,
      public Platform::IInjectable {
public:
    // Resolves IPersistenceService.
    void Construct(Platform::Resolver& resolver) override;
    void Construct(std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> persistence);

    // Throws InvalidOperation before injection or without an id.
    std::shared_ptr<Persistence::ProductPersistentComponent> Get() override;

    template <class V>
    void Fields(V& v);

private:
    Platform::Handle<LevelObjectPersistenceIdProvider> _persistenceIdProvider;
    std::shared_ptr<::Brackwell::Utils::Persistence::IPersistenceService> _persistence;
};

} // namespace Brackwell::Dockmere::Level
