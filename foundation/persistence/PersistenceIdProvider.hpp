// A scene object naming one saved object, so things placed in a level can say
// which save entry is theirs (content field "Id": {"id": ...} of any id kind
// derived from PersistenceId).
#pragma once

#include <memory>

#include "foundation/persistence/PersistenceId.hpp"
#include "platform/core/ComponentBase.hpp"

namespace Brackwell::Utils::Persistence {

class PersistenceIdProvider : public Platform::ComponentBase<PersistenceIdProvider> {
public:
    const std::shared_ptr<const PersistenceId>& Id() const { return _id; }
    void SetId(std::shared_ptr<const PersistenceId> id) { _id = std::move(id); }

    // The id is required; an id asset of a kind that names no saved object
    // (a sound, an effect) fails naming the field.
    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const PersistenceId> _id;
};

} // namespace Brackwell::Utils::Persistence
