/*
 * Stores each saved component kind once and indexes it by name and by type, so a loader can go
 * from a name and a writer from a type to the same entry. Register checks both indexes before it
 * changes anything.
 */
#include "foundation/persistence/PersistentComponentRegistry.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils::Persistence {

// A function-local static is built on the first call, so registrations made during static
// initialisation find it ready in whatever order the .cpp files start.
const std::shared_ptr<PersistentComponentRegistry>& PersistentComponentRegistry::Shared() {
    static const std::shared_ptr<PersistentComponentRegistry> shared = std::make_shared<PersistentComponentRegistry>();
    return shared;
}

void PersistentComponentRegistry::Register(PersistentComponentKindInfo info, Platform::RegistrationSite site) {
    const auto byName = _byName.find(info.FullName);
    const auto byType = _byType.find(info.Type);
    if (byName != _byName.end() || byType != _byType.end()) {
        const auto* existing = byName != _byName.end() ? byName->second : byType->second;
        const Platform::RegistrationSite& first = _sites.at(existing);
        const bool samePair = byName != _byName.end() && byType != _byType.end() && byName->second == byType->second;
        const bool sameSite = !site.Known() || !first.Known() ||
                              (first.Line == site.Line && std::string_view(first.File) == site.File);
        if (samePair && sameSite) return;
        throw Platform::InvalidOperation("Saved component kind '" + info.FullName + "' is registered twice: at " +
                                         first.ToString() + " (as '" + existing->FullName + "') and at " +
                                         site.ToString());
    }
    if (info.FullName.empty()) throw Platform::InvalidOperation("A saved component kind needs a name");
    // The maps keep raw pointers to the entry; holding it by unique_ptr keeps its address fixed
    // when _kinds grows. info is moved from here, so the lines below read stored.
    auto& stored = _kinds.emplace_back(std::make_unique<PersistentComponentKindInfo>(std::move(info)));
    _byName.emplace(stored->FullName, stored.get());
    _byType.emplace(stored->Type, stored.get());
    _sites.emplace(stored.get(), site);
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
