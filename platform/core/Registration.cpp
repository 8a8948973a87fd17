#include "platform/core/Registration.hpp"

#include <cstdio>
#include <cstdlib>

namespace Brackwell::Platform {

void FailRegistration(RegistrationSite site, const char* message) noexcept {
    // Static initialisation has not finished, so neither the log nor any
    // destructor can be relied on: one line, then a plain exit.
    std::fprintf(stderr, "dockmere: cannot start: registration at %s failed: %s\n", site.ToString().c_str(), message);
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace Brackwell::Platform
