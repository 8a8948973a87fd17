// Composite formatting of texts such as "+{0:ACR}" or "{0} of {1:N0}": our own
// parser for "{index}" and "{index:specifier}" items with "{{" and "}}" as
// escapes, over type-erased arguments, with an optional provider whose custom
// formatter may take over any item.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "platform/text/FormatArg.hpp"
#include "platform/text/IFormatProvider.hpp"

namespace Brackwell::Platform {

class CompositeFormat {
public:
    // Throws FormatError for unmatched braces, alignment ("{0,5}"), an index
    // with no argument, or a specifier the argument does not take.
    template <class... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> erased{FormatArg(args)...};
        return FormatArgs(nullptr, format, erased);
    }

    template <class... Args>
    static std::string Format(const IFormatProvider& provider, std::string_view format, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> erased{FormatArg(args)...};
        return FormatArgs(&provider, format, erased);
    }

    static std::string FormatArgs(const IFormatProvider* provider, std::string_view format,
                                  std::span<const FormatArg> args);
};

} // namespace Brackwell::Platform
