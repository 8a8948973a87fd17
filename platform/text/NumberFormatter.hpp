// The standard, culture-invariant formatting of one argument under a
// specifier: D[n], N[n], F[n], P[n] and G[n] for numbers, names for enums,
// "True"/"False" for bools, "" for null. Rounding is half away from zero on
// the exact value of the number.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/FormatArg.hpp"

namespace Brackwell::Platform {

class NumberFormatter {
public:
    // Throws FormatError for a specifier the argument does not take.
    static std::string Format(const FormatArg& arg, std::string_view specifier);
    // The argument's text with no specifier.
    static std::string ToText(const FormatArg& arg) { return Format(arg, {}); }

    static std::string FormatInteger(bool negative, std::uint64_t magnitude, std::string_view specifier);
    // `significantDefault` is the precision of G without digits: 7 for float, 15 for double.
    static std::string FormatFloating(double value, int significantDefault, std::string_view specifier);
};

} // namespace Brackwell::Platform
