// The failure of a file or folder operation: names the path and the reason.
#pragma once

#include <string>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

class IoError : public Exception {
public:
    explicit IoError(const std::string& message) : Exception(message) {}
    std::string_view Kind() const noexcept override { return "IoError"; }
};

} // namespace Brackwell::Platform
