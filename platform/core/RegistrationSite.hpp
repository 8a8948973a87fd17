// Where a type was registered (the source file and line of its registration),
// so that a name registered twice can be reported with both places.
#pragma once

#include <string>

namespace Brackwell::Platform {

struct RegistrationSite {
    const char* File = nullptr;
    int Line = 0;

    // False for a registration made by a direct call rather than the macro.
    bool Known() const { return File != nullptr; }
    // "shell/ui/Rotator.cpp:14", or "a direct call" when unknown.
    std::string ToString() const;
};

} // namespace Brackwell::Platform
