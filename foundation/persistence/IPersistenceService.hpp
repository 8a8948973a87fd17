// Finds and creates saved objects by id (GUID equality).
#pragma once

#include <memory>

#include "foundation/persistence/PersistenceId.hpp"
#include "foundation/persistence/PersistentObject.hpp"

namespace Brackwell::Utils::Persistence {

class IPersistenceService {
public:
    virtual ~IPersistenceService() = default;

    // The first object with the id; false (and null) for a null id or none.
    virtual bool TryGet(const std::shared_ptr<const PersistenceId>& id, std::shared_ptr<PersistentObject>& obj) const = 0;
    // Throws InvalidOperation when an object with the id exists already.
    virtual std::shared_ptr<PersistentObject> Create(const std::shared_ptr<const PersistenceId>& id) = 0;
};

} // namespace Brackwell::Utils::Persistence
