/*
 * Finds and creates saved objects by scanning the storage's list on each call, with no index or
 * cache to keep in step.
 */
#include "foundation/persistence/PersistenceService.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Persistence {

PersistenceService::PersistenceService(std::shared_ptr<IPersistenceStorageService> storage) : _storage(std::move(storage)) {}

bool PersistenceService::TryGet(const std::shared_ptr<const PersistenceId>& id, std::shared_ptr<PersistentObject>& obj) const {
    obj = nullptr;
    if (!id) return false;
    // GetAll throws before the storage is loaded, so a lookup with a real id does too; a null id
    // has already returned false.
    for (const auto& candidate : _storage->GetAll()) {
        if (candidate && id->Equals(candidate->Id().get())) {
            obj = candidate;
            return true;
        }
    }
    return false;
}

std::shared_ptr<PersistentObject> PersistenceService::Create(const std::shared_ptr<const PersistenceId>& id) {
    std::shared_ptr<PersistentObject> existing;
    if (TryGet(id, existing)) throw Platform::InvalidOperation("");
    auto created = std::make_shared<PersistentObject>(id);
    // The storage and the caller share this object, so later changes to it reach the next save.
    _storage->Add(created);
    return created;
}

} // namespace Brackwell::Utils::Persistence
