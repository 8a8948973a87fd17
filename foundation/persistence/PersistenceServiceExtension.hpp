// One-call helpers over IPersistenceService; GetOrAddComponent is the usual
// way game code reaches its saved component.
#pragma once

#include <memory>

#include "foundation/persistence/IPersistenceService.hpp"
#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Persistence {

// Stateless; the helpers differ mainly in what they do when the object is missing: create it,
// throw, or return false.
class PersistenceServiceExtension {
public:
    // The lookup comes first because PersistenceService::Create throws for an id that is already
    // stored.
    static std::shared_ptr<PersistentObject> GetOrCreate(IPersistenceService& service,
                                                         const std::shared_ptr<const PersistenceId>& id) {
        std::shared_ptr<PersistentObject> obj;
        if (service.TryGet(id, obj)) return obj;
        return service.Create(id);
    }

    // Throws ArgumentOutOfRange ("id", the id, "Not found.") when there is none.
    static std::shared_ptr<PersistentObject> Get(const IPersistenceService& service,
                                                 const std::shared_ptr<const PersistenceId>& id) {
        std::shared_ptr<PersistentObject> obj;
        if (service.TryGet(id, obj)) return obj;
        // A null id also ends here, since TryGet finds nothing for it; it is reported as an empty
        // text instead of being dereferenced.
        throw Platform::ArgumentOutOfRange("id", id ? id->ToString() : std::string(), "Not found.");
    }

    static bool Has(const IPersistenceService& service, const std::shared_ptr<const PersistenceId>& id) {
        std::shared_ptr<PersistentObject> obj;
        return service.TryGet(id, obj);
    }

    // Not a pure read: an unknown id adds a new object to the store, which the next save writes.
    // Use TryGetComponent to look without adding.
    template <class T>
    static std::shared_ptr<T> GetOrAddComponent(IPersistenceService& service, const std::shared_ptr<const PersistenceId>& id) {
        return GetOrCreate(service, id)->template GetOrAdd<T>();
    }

    // Creates nothing when the object is missing.
    template <class T>
    static bool TryGetComponent(const IPersistenceService& service, const std::shared_ptr<const PersistenceId>& id,
                                std::shared_ptr<T>& component) {
        // Cleared before the lookup, so a missing object leaves null here and not the caller's
        // earlier component.
        component = nullptr;
        std::shared_ptr<PersistentObject> obj;
        if (!service.TryGet(id, obj)) return false;
        return obj->template TryGetFirst<T>(component);
    }

    // Throws ArgumentOutOfRange through Get when the object itself is missing, where
    // TryGetComponent returns false.
    template <class T>
    static std::shared_ptr<T> FirstComponent(const IPersistenceService& service, const std::shared_ptr<const PersistenceId>& id) {
        return Get(service, id)->template First<T>();
    }
};

} // namespace Brackwell::Utils::Persistence
