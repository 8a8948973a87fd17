// Names the id of one unlocker: it keys the unlocker's saved progress, its
// config and its place in the unlock order. The unlocker and its core share it.
// Content: "Id" ({"id": ...} of an UnlockerPersistenceId, required).
#pragma once

#include <memory>

#include "platform/core/ComponentBase.hpp"
#include "shell/settings/UnlockerPersistenceId.hpp"

namespace Brackwell::Dockmere::Level {

class UnlockerPersistenceIdProvider : public Platform::ComponentBase<UnlockerPersistenceIdProvider> {
public:
    UnlockerPersistenceIdProvider() = default;
    explicit UnlockerPersistenceIdProvider(std::shared_ptr<const UnlockerPersistenceId> id) : _id(std::move(id)) {}

    const std::shared_ptr<const UnlockerPersistenceId>& Id() const { return _id; }
    void SetId(std::shared_ptr<const UnlockerPersistenceId> id) { _id = std::move(id); }

    template <class V>
    void Fields(V& v);

private:
    std::shared_ptr<const UnlockerPersistenceId> _id;
};

} // namespace Brackwell::Dockmere::Level
