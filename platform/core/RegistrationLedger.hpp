// The names one registry has handed out and where each was registered. A
// registry claims a name here before it stores the type, so a second
// registration of the name fails with a message naming both places.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/RegistrationSite.hpp"

namespace Brackwell::Platform {

class RegistrationLedger {
public:
    // what: how the registry's messages name one entry ("Component type").
    explicit RegistrationLedger(std::string what) : _what(std::move(what)) {}

    // Throws ArgumentNull for an empty name and InvalidOperation, naming both
    // sites, when the name is already claimed.
    void Claim(const std::string& name, RegistrationSite site);
    // Null when the name is not claimed.
    const RegistrationSite* Find(std::string_view name) const;

private:
    std::string _what;
    std::map<std::string, RegistrationSite, std::less<>> _sites;
};

} // namespace Brackwell::Platform
