/*
 * Builds run-time ids, from a text or from a GUID. Each call makes a new object, so two ids for
 * one GUID are different pointers and have to be compared by value.
 */
#include "foundation/persistence/PersistenceId.hpp"

#include <string>

namespace Brackwell::Utils::Persistence {

std::shared_ptr<PersistenceId> PersistenceId::CreateWithGuidString(std::string_view guidStr) {
    auto id = std::make_shared<PersistenceId>();
    if (auto parsed = Platform::Guid::TryParse(guidStr))
        id->SetGuid(*parsed);
    else
        id->SetStringValue(std::string(guidStr)); // the GUID stays zero
    return id;
}

std::shared_ptr<PersistenceId> PersistenceId::CreateWithGuid(const Platform::Guid& guid) {
    auto id = std::make_shared<PersistenceId>();
    id->SetGuid(guid);
    return id;
}

} // namespace Brackwell::Utils::Persistence
