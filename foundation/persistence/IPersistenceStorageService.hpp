// The list of saved objects and the file it lives in. Add and GetAll throw
// InvalidOperation "Not Loaded" until Init has completed.
#pragma once

#include <memory>
#include <vector>

#include "foundation/persistence/PersistentObject.hpp"

namespace Brackwell::Utils::Persistence {

class IPersistenceStorageService {
public:
    virtual ~IPersistenceStorageService() = default;

    virtual void Init() = 0;
    virtual void Save() = 0;
    // Stops all later writes and removes the stored data.
    virtual void Reset() = 0;
    // Stops all later writes.
    virtual void Pause() = 0;
    virtual void Add(std::shared_ptr<PersistentObject> obj) = 0;
    // The live list, in file order followed by objects added at run time.
    virtual const std::vector<std::shared_ptr<PersistentObject>>& GetAll() const = 0;
};

} // namespace Brackwell::Utils::Persistence
