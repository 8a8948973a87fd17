/*
 * Turns a type key into readable text, falling back to the raw type_info name when demangling
 * fails.
 */
#include "platform/di/TypeKey.hpp"

#include "platform/core/TypeName.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Brackwell::Platform {

std::string TypeKey::Name() const {
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(_info->name(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && demangled) return demangled.get();
    return _info->name();
}

std::string TypeKey::ShortName() const { return ShortTypeName(*_info); }

} // namespace Brackwell::Platform
