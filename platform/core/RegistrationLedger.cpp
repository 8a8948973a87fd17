/*
 * Keeps one map from name to registration site, which claiming fills and lookup reads without
 * changing it.
 */
#include "platform/core/RegistrationLedger.hpp"

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

void RegistrationLedger::Claim(const std::string& name, RegistrationSite site) {
    if (name.empty()) throw ArgumentNull(_what + " needs a name");
    // emplace leaves an existing entry untouched, so on a duplicate the iterator still holds the
    // first site.
    const auto [it, added] = _sites.emplace(name, site);
    if (!added) {
        throw InvalidOperation(_what + " '" + name + "' is registered twice: at " + it->second.ToString() +
                               " and at " + site.ToString());
    }
}

const RegistrationSite* RegistrationLedger::Find(std::string_view name) const {
    const auto it = _sites.find(name);
    return it == _sites.end() ? nullptr : &it->second;
}

} // namespace Brackwell::Platform
