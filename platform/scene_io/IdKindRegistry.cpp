/*
 * Maps each id kind to the factory that makes its assets, so a loader can check a kind by name and
 * create its assets without knowing their class.
 */
#include "platform/scene_io/IdKindRegistry.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

IdKindRegistry& IdKindRegistry::Builtin() {
    static IdKindRegistry registry;
    return registry;
}

void IdKindRegistry::Register(std::string kind, Factory factory, RegistrationSite site) {
    if (kind.empty()) throw ArgumentNull("An id kind needs a name");
    // Claimed before anything is stored, because emplace below would silently keep the old factory
    // for a kind already present.
    _sites.Claim(kind, site);
    if (!factory) {
        // The lambda holds its own copy of kind, so moving from the parameter afterwards does not
        // affect it.
        factory = [kind](std::string name, Guid guid) { return std::make_shared<IdAsset>(std::move(name), kind, guid); };
    }
    _kinds.emplace(std::move(kind), std::move(factory));
}

bool IdKindRegistry::Contains(std::string_view kind) const { return _kinds.find(kind) != _kinds.end(); }

std::shared_ptr<IdAsset> IdKindRegistry::Create(std::string_view kind, std::string name, Guid guid) const {
    auto it = _kinds.find(kind);
    if (it == _kinds.end()) return nullptr;
    return it->second(std::move(name), guid);
}

std::vector<std::string> IdKindRegistry::Kinds() const {
    std::vector<std::string> out;
    for (auto& [kind, factory] : _kinds) out.push_back(kind);
    return out;
}

} // namespace Brackwell::Platform
