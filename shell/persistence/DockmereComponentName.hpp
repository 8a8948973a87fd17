// The full name the game's saved component kinds are registered under.
#pragma once

#include <string>

namespace Brackwell::Dockmere::Persistence {

inline std::string DockmereComponentName(const char* className) {
    return std::string("Brackwell.Dockmere.Persistence.") + className;
}

} // namespace Brackwell::Dockmere::Persistence
