// The id of one saved object. Besides the editor's assets, run-time ids are
// made from the texts the save file holds.
#pragma once

#include <memory>
#include <string_view>

#include "foundation/persistence/ScriptableId.hpp"

namespace Brackwell::Utils::Persistence {

class PersistenceId : public ScriptableId {
public:
    PersistenceId() = default;

    // The GUID parsed from the text, its text the canonical form (so upper case
    // comes back lower case). Text that is no GUID gives the zero GUID and is
    // kept as it was, so the entry is written back unchanged.
    static std::shared_ptr<PersistenceId> CreateWithGuidString(std::string_view guidStr);
    static std::shared_ptr<PersistenceId> CreateWithGuid(const Platform::Guid& guid);
};

} // namespace Brackwell::Utils::Persistence
