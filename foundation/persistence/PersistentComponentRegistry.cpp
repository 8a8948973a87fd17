#include "foundation/persistence/PersistentComponentRegistry.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Persistence {

const std::shared_ptr<PersistentComponentRegistry>& PersistentComponentRegistry::Shared() {
    static const std::shared_ptr<PersistentComponentRegistry> shared = std::make_shared<PersistentComponentRegistry>();
    return shared;
}

void PersistentComponentRegistry::Register(PersistentComponentKindInfo info) {
    const auto byName = _byName.find(info.FullName);
    const auto byType = _byType.find(info.Type);
    if (byName != _byName.end() || byType != _byType.end()) {
        if (byName != _byName.end() && byType != _byType.end() && byName->second == byType->second) return;
        throw Platform::InvalidOperation("Saved component kind '" + info.FullName +
                                         "' clashes with one already registered under that name or type");
    }
    if (info.FullName.empty()) throw Platform::InvalidOperation("A saved component kind needs a name");
    auto& stored = _kinds.emplace_back(std::make_unique<PersistentComponentKindInfo>(std::move(info)));
    _byName.emplace(stored->FullName, stored.get());
    _byType.emplace(stored->Type, stored.get());
}

const PersistentComponentKindInfo* PersistentComponentRegistry::FindByName(std::string_view fullName) const {
    const auto it = _byName.find(std::string(fullName));
    return it == _byName.end() ? nullptr : it->second;
}

const PersistentComponentKindInfo* PersistentComponentRegistry::FindByType(std::type_index type) const {
    const auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

} // namespace Brackwell::Utils::Persistence
