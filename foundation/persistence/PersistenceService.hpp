// IPersistenceService over the storage's live list: linear lookups, new
// objects appended at the end.
#pragma once

#include <memory>

#include "foundation/persistence/IPersistenceService.hpp"
#include "foundation/persistence/IPersistenceStorageService.hpp"
#include "platform/di/InjectRecipe.hpp"

namespace Brackwell::Utils::Persistence {

// Holds no objects itself, so the storage must be loaded before objects are looked up by id or
// created.
class PersistenceService : public IPersistenceService {
public:
    DOCKMERE_INJECT(PersistenceService, std::shared_ptr<IPersistenceStorageService>)
    explicit PersistenceService(std::shared_ptr<IPersistenceStorageService> storage);

    // On false, obj is null whatever it held before.
    bool TryGet(const std::shared_ptr<const PersistenceId>& id, std::shared_ptr<PersistentObject>& obj) const override;
    // Throws InvalidOperation when an object with this id exists; use
    // PersistenceServiceExtension::GetOrCreate where that is a normal case.
    std::shared_ptr<PersistentObject> Create(const std::shared_ptr<const PersistenceId>& id) override;

private:
    std::shared_ptr<IPersistenceStorageService> _storage;
};

} // namespace Brackwell::Utils::Persistence
