/*
 * Keeps component types by name: Add checks and claims an entry, and Find hands out a pointer to
 * the stored one.
 */
#include "platform/scene_io/ComponentRegistry.hpp"

namespace Brackwell::Platform {

// Built on the first call, so registrations that run during static initialisation find it ready
// whatever their order.
ComponentRegistry& ComponentRegistry::Builtin() {
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(Entry entry, RegistrationSite site) {
    if (entry.Name.empty()) throw ArgumentNull("A component type needs a name");
    if (!entry.Add || !entry.Read) throw ArgumentNull("Component type '" + entry.Name + "' needs a factory and a reader");
    // Claimed before the emplace, which would silently ignore a duplicate name.
    _sites.Claim(entry.Name, site);
    // A separate copy for the key, since entry is moved in the same call.
    std::string name = entry.Name;
    _types.emplace(std::move(name), std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = _types.find(name);
    return it == _types.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    for (auto& [name, entry] : _types) out.push_back(name);
    return out;
}

} // namespace Brackwell::Platform
