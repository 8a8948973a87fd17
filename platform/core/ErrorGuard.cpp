/*
 * Builds the single log line for what ErrorGuard::Run catches: tag, kind and what() for a
 * std::exception, or a fixed phrase for any other thrown type.
 */
#include "platform/core/ErrorGuard.hpp"

#include <string>

#include "platform/core/Exceptions.hpp"
#include "platform/core/Log.hpp"

namespace Brackwell::Platform {

void ErrorGuard::LogException(std::string_view tag, const std::exception& e) {
    std::string line = "[";
    line += tag;
    line += "] ";
    line += ExceptionKind(e);
    line += ": ";
    line += e.what();
    Log::Error(line);
}

void ErrorGuard::LogUnknown(std::string_view tag) {
    std::string line = "[";
    line += tag;
    line += "] unknown exception";
    Log::Error(line);
}

} // namespace Brackwell::Platform
