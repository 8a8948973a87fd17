/*
 * Picks the kind name for a log line by dynamic type, asking the platform's own exceptions first.
 */
#include "platform/core/Exceptions.hpp"

#include <new>

namespace Brackwell::Platform {

std::string_view ExceptionKind(const std::exception& e) noexcept {
    if (auto* own = dynamic_cast<const Exception*>(&e)) {
        return own->Kind();
    }
    if (dynamic_cast<const std::bad_alloc*>(&e)) return "OutOfMemory";
    if (dynamic_cast<const std::out_of_range*>(&e)) return "ArgumentOutOfRange";
    if (dynamic_cast<const std::invalid_argument*>(&e)) return "Argument";
    // Must follow the two tests above: out_of_range and invalid_argument derive from logic_error.
    if (dynamic_cast<const std::logic_error*>(&e)) return "InvalidOperation";
    return "Exception";
}

} // namespace Brackwell::Platform
