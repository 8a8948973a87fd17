// Hook for formatting one argument differently from the standard rules, such
// as a specifier of the game's own ("ACR").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text/FormatArg.hpp"

namespace Brackwell::Platform {

class IFormatProvider;

class ICustomFormatter {
public:
    virtual ~ICustomFormatter() = default;
    // The text for the argument, or nullopt to leave it to the standard rules.
    // `format` is the specifier after the colon ("" when there is none).
    virtual std::optional<std::string> Format(std::string_view format, const FormatArg& arg,
                                              const IFormatProvider* formatProvider) const = 0;
};

} // namespace Brackwell::Platform
