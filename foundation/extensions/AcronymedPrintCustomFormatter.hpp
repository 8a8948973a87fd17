// Routes the "ACR" specifier (exact, case-sensitive) of composite formats to
// AcronymedPrint; every other specifier formats as usual. Use the shared
// Instance() as the provider: Format(Instance(), "+{0:ACR}", amount).
#pragma once

#include "platform/text/ICustomFormatter.hpp"
#include "platform/text/IFormatProvider.hpp"

namespace Brackwell::Utils {

class AcronymedPrintCustomFormatter final : public Platform::IFormatProvider, public Platform::ICustomFormatter {
public:
    static constexpr std::string_view Specifier = "ACR";

    static const AcronymedPrintCustomFormatter& Instance();

    const Platform::ICustomFormatter* GetFormat(Platform::FormatType formatType) const override;
    // "ACR" takes an int as is, or a float or double rounded to the nearest
    // int (ties to even) and held to the int range, NaN as 0. Any other
    // argument throws FormatError "Argument <text> must be of (int/float/double) type.".
    std::optional<std::string> Format(std::string_view format, const Platform::FormatArg& arg,
                                      const Platform::IFormatProvider* formatProvider) const override;

    // The int "ACR" shows for a float or double.
    static int RoundToInt(double value);
};

} // namespace Brackwell::Utils
