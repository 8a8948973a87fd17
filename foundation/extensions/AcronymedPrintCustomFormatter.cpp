/*
 * Plugs the short number display into composite formatting. GetFormat offers this object as the
 * custom formatter, and Format then returns the finished text, or nullopt for a specifier that is
 * not its own. Floats and doubles pass through RoundToInt first, because AcronymedPrint takes an
 * int.
 */
#include "foundation/extensions/AcronymedPrintCustomFormatter.hpp"

#include <climits>
#include <cmath>

#include "foundation/extensions/AcronymedPrint.hpp"
#include "platform/core/Exceptions.hpp"
#include "platform/text/NumberFormatter.hpp"

namespace Brackwell::Utils {

using Platform::FormatArg;

const AcronymedPrintCustomFormatter& AcronymedPrintCustomFormatter::Instance() {
    static const AcronymedPrintCustomFormatter instance;
    return instance;
}

const Platform::ICustomFormatter* AcronymedPrintCustomFormatter::GetFormat(Platform::FormatType formatType) const {
    return formatType == Platform::FormatType::CustomFormatter ? this : nullptr;
}

// In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int AcronymedPrintCustomFormatter::RoundToInt(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = std::nearbyint(value);
    // A plain cast of an out-of-range value is undefined; hold it to the range.
    if (rounded >= 2147483648.0) return INT_MAX;
    // The bound is one below INT_MIN because -2147483648 itself still fits and is cast as usual.
    if (rounded <= -2147483649.0) return INT_MIN;
    return static_cast<int>(rounded);
}

std::optional<std::string> AcronymedPrintCustomFormatter::Format(std::string_view format, const FormatArg& arg,
                                                                 const Platform::IFormatProvider*) const {
    // Null is tested before the specifier, so it gives empty text whatever the format says.
    if (arg.IsNull()) return std::string();
    if (format != Specifier) return std::nullopt;
    if (arg.IsInt32())
        return AcronymedPrint::ToString(static_cast<int>(std::get<FormatArg::SignedInt>(arg.Value()).Value));
    if (auto* f = std::get_if<float>(&arg.Value()))
        return AcronymedPrint::ToString(RoundToInt(static_cast<double>(std::nearbyintf(*f))));
    if (auto* d = std::get_if<double>(&arg.Value())) return AcronymedPrint::ToString(RoundToInt(*d));
    throw Platform::FormatError("Argument " + Platform::NumberFormatter::ToText(arg) +
                                " must be of (int/float/double) type.");
}

} // namespace Brackwell::Utils
