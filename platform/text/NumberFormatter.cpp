/*
 * Numbers are formatted as strings of decimal digits, so that rounding can be decided digit by
 * digit. Format picks a route by the argument's type: integers reach FormatInteger as sign and
 * magnitude, floats and doubles reach FormatFloating, and the other types are settled in place.
 * Both number routes parse the specifier, build the digits, and let WithPoint or General place the
 * point. For floating values those digits come from FixedDigits or SignificantDigits, which print
 * through the C library and do the final rounding themselves. The minus sign is added last, so the
 * digit helpers work on magnitudes.
 */
#include "platform/text/NumberFormatter.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Platform {

namespace {

struct Specifier {
    char Letter = 0;   // 0: none
    int Precision = -1; // -1: not given
};

[[noreturn]] void ThrowBadSpecifier(std::string_view specifier, std::string_view what) {
    throw FormatError("Format specifier \"" + std::string(specifier) + "\" is not valid for " + std::string(what) + ".");
}

// Splits "N2" into letter N and precision 2. At most three characters are taken, so a precision
// never exceeds 99, which keeps the exact-digit constants below larger than the number of digits
// wanted. Whether the letter suits the argument is left to the caller.
Specifier ParseSpecifier(std::string_view specifier, std::string_view what) {
    Specifier result;
    if (specifier.empty()) return result;
    result.Letter = specifier[0];
    if (specifier.size() > 1) {
        if (specifier.size() > 3) ThrowBadSpecifier(specifier, what);
        int n = 0;
        for (char c : specifier.substr(1)) {
            if (c < '0' || c > '9') ThrowBadSpecifier(specifier, what);
            n = n * 10 + (c - '0');
        }
        result.Precision = n;
    }
    return result;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The first call measures, the second writes; the extra byte holds the terminator. The size is
// measured because the largest double with 1100 fraction digits takes 1410 characters.
std::string Printf(const char* format, int precision, double value) {
    const int size = std::snprintf(nullptr, 0, format, precision, value);
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
    std::snprintf(buffer.data(), buffer.size(), format, precision, value);
    return std::string(buffer.data(), static_cast<std::size_t>(size));
}

// Adds one unit in the last place of a string of decimal digits; may grow it.
void Increment(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// printf rounds exact ties to even; these go half away from zero. A first pass
// prints GuardDigits extra digits (correctly rounded by the C library); only
// when those read exactly "5000..." can the value be a tie or just either side
// of one, and then the exact expansion decides.
constexpr int GuardDigits = 24;
constexpr int ExactFractionDigits = 1100; // a double has at most 1074 fraction digits
constexpr int ExactSignificantDigits = 800; // and at most 767 significant ones

enum class Rounding { Down, Up, Unsure };

// Judges the digits cut off after the kept ones. "4999" rounds down and "5001" up, but "5000" is
// unsure, since these digits were themselves rounded and the value may lie just below the half.
Rounding Decide(std::string_view rest) {
    if (rest.empty()) return Rounding::Down;
    if (rest[0] != '5') return rest[0] > '5' ? Rounding::Up : Rounding::Down;
    for (char c : rest.substr(1))
        if (c != '0') return Rounding::Up;
    return Rounding::Unsure;
}

// Digits of round(value * 10^decimals), value >= 0 and finite.
std::string FixedDigits(double value, int decimals) {
    auto digitsOf = [](const std::string& printed) {
        std::string digits;
        digits.reserve(printed.size());
        for (char c : printed)
            if (c != '.') digits.push_back(c);
        return digits;
    };
    // Example: 0.125 with 2 decimals keeps "012" and cuts off "5000...", so the exact pass runs,
    // finds 5 in the deciding place and rounds up to "013", returned as "13".
    std::string digits = digitsOf(Printf("%.*f", decimals + GuardDigits, value));
    std::size_t keep = digits.size() - GuardDigits;
    Rounding rounding = Decide(std::string_view(digits).substr(keep));
    if (rounding == Rounding::Unsure) {
        digits = digitsOf(Printf("%.*f", ExactFractionDigits, value));
        // The kept digits are taken from the new text as well. If the guard digits had only
        // rounded up to "5000...", the exact text has a 4 in the deciding place and the value
        // rounds down.
        keep = digits.size() - static_cast<std::size_t>(ExactFractionDigits - decimals);
        rounding = digits[keep] >= '5' ? Rounding::Up : Rounding::Down;
    }
    digits.resize(keep);
    if (rounding == Rounding::Up) Increment(digits);
    // Leading zeros are dropped, so callers must pad again; zero itself comes back as a single
    // "0".
    const auto firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return "0";
    return digits.substr(firstNonZero);
}

// `count` significant digits of value > 0 (finite) and the decimal exponent of
// the first one.
std::pair<std::string, int> SignificantDigits(double value, int count) {
    auto parse = [](const std::string& printed, std::string& digits, int& exponent) {
        const auto e = printed.find('e');
        digits.clear();
        for (std::size_t i = 0; i < e; ++i)
            if (printed[i] != '.') digits.push_back(printed[i]);
        exponent = std::stoi(printed.substr(e + 1));
    };
    std::string digits;
    int exponent = 0;
    parse(Printf("%.*e", count - 1 + GuardDigits, value), digits, exponent);
    Rounding rounding = Decide(std::string_view(digits).substr(static_cast<std::size_t>(count)));
    if (rounding == Rounding::Unsure) {
        parse(Printf("%.*e", ExactSignificantDigits, value), digits, exponent);
        rounding = digits[static_cast<std::size_t>(count)] >= '5' ? Rounding::Up : Rounding::Down;
    }
    digits.resize(static_cast<std::size_t>(count));
    if (rounding == Rounding::Up) {
        Increment(digits);
        // A carry out of the top digit adds a place: 9.96 at 2 digits goes from "99" to "100", is
        // cut back to "10", and the exponent rises from 0 to 1.
        if (digits.size() > static_cast<std::size_t>(count)) {
            digits.pop_back();
            ++exponent;
        }
    }
    return {digits, exponent};
}

std::string Group(const std::string& integer) {
    std::string grouped;
    grouped.reserve(integer.size() + integer.size() / 3);
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // A comma goes in wherever a multiple of three digits remains: "1234567" becomes
        // "1,234,567", and i > 0 keeps "123" from starting with one.
        if (i > 0 && (integer.size() - i) % 3 == 0) grouped.push_back(',');
        grouped.push_back(integer[i]);
    }
    return grouped;
}

// Splits the digits of round(x * 10^decimals) into integer and fraction text.
std::string WithPoint(const std::string& scaled, int decimals, bool grouped) {
    std::string digits = scaled;
    // Pads so that at least one digit stands before the point: "5" with 2 decimals becomes "005"
    // and then "0.05".
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    std::string integer = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string text = grouped ? Group(integer) : integer;
    if (decimals > 0) {
        text += '.';
        text.append(digits, digits.size() - static_cast<std::size_t>(decimals));
    }
    return text;
}

bool AllZero(const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; }

// General form from significant digits: fixed notation while the exponent is
// in [-5, precision), scientific ("1.23E+04") otherwise, no trailing zeros.
std::string General(std::string digits, int exponent, int precision, char exponentLetter) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // 0.0001 has exponent -4 and stays fixed; 0.00001 has -5 and becomes "1E-05". At the upper
    // end, 1234567 at precision 7 has exponent 6 and is written out, while an eighth integer digit
    // switches to scientific form.
    if (exponent > -5 && exponent < precision) {
        if (exponent < 0) {
            std::string text = "0.";
            text.append(static_cast<std::size_t>(-exponent - 1), '0');
            return text + digits;
        }
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        // Puts back integer zeros stripped above: 1200 is down to "12" with exponent 3 and needs
        // two.
        if (digits.size() <= integerDigits) return digits + std::string(integerDigits - digits.size(), '0');
        return digits.insert(integerDigits, 1, '.');
    }
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1) {
        text += '.';
        text.append(digits, 1);
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    text.push_back(exponentLetter);
    text.push_back(exponent < 0 ? '-' : '+');
    if (magnitude < 10) text.push_back('0');
    text += std::to_string(magnitude);
    return text;
}

std::string Signed(bool negative, std::string text) {
    if (negative) text.insert(text.begin(), '-');
    return text;
}

} // namespace

std::string NumberFormatter::FormatInteger(bool negative, std::uint64_t magnitude, std::string_view specifier) {
    const Specifier s = ParseSpecifier(specifier, "an integer");
    const std::string digits = std::to_string(magnitude);
    // A sign passed with zero is dropped, giving "0" and not "-0".
    negative = negative && magnitude != 0;
    switch (Upper(s.Letter)) {
    case 0:
        return Signed(negative, digits);
    case 'D': {
        const auto width = static_cast<std::size_t>(s.Precision < 0 ? 0 : s.Precision);
        return Signed(negative, digits.size() >= width ? digits : std::string(width - digits.size(), '0') + digits);
    }
    case 'N':
    case 'F': {
        const int decimals = s.Precision < 0 ? 2 : s.Precision;
        // Appending zeros scales by a power of ten with no risk of overflow: 5 at two decimals is
        // "500", then "5.00".
        return Signed(negative, WithPoint(digits + std::string(static_cast<std::size_t>(decimals), '0'), decimals,
                                          Upper(s.Letter) == 'N'));
    }
    case 'P': {
        const int decimals = s.Precision < 0 ? 2 : s.Precision;
        // A percentage is a hundredfold, so 5 becomes "500"; zero is kept apart because "000"
        // would print with its extra zeros.
        const std::string scaled = magnitude == 0 ? "0" : digits + "00";
        return Signed(negative, WithPoint(scaled + std::string(static_cast<std::size_t>(decimals), '0'), decimals, true) + "%");
    }
    case 'G': {
        const int precision = s.Precision;
        // Past this line the number has more digits than the precision, so its exponent is at
        // least the precision and General uses scientific form: 1250 under G2 gives "1.3E+03".
        // Integer digits are exact, so the next digit alone settles a half.
        if (precision <= 0 || digits.size() <= static_cast<std::size_t>(precision)) return Signed(negative, digits);
        std::string kept = digits.substr(0, static_cast<std::size_t>(precision));
        int exponent = static_cast<int>(digits.size()) - 1;
        if (digits[static_cast<std::size_t>(precision)] >= '5') {
            Increment(kept);
            if (kept.size() > static_cast<std::size_t>(precision)) {
                kept.pop_back();
                ++exponent;
            }
        }
        return Signed(negative, General(kept, exponent, precision, s.Letter == 'g' ? 'e' : 'E'));
    }
    default:
        ThrowBadSpecifier(specifier, "an integer");
    }
}

std::string NumberFormatter::FormatFloating(double value, int significantDefault, std::string_view specifier) {
    const Specifier s = ParseSpecifier(specifier, "a floating-point number");
    const char letter = Upper(s.Letter);
    if (letter != 0 && letter != 'N' && letter != 'F' && letter != 'P' && letter != 'G')
        ThrowBadSpecifier(specifier, "a floating-point number");
    // The specifier checks come first, so a bad one throws for NaN and infinity too.
    if (std::isnan(value)) return "NaN";
    const bool negative = std::signbit(value);
    if (std::isinf(value)) return negative ? "-Infinity" : "Infinity";
    const double magnitude = std::fabs(value);
    switch (letter) {
    case 'N':
    case 'F': {
        const int decimals = s.Precision < 0 ? 2 : s.Precision;
        const std::string scaled = FixedDigits(magnitude, decimals);
        // A value that rounds to zero shows no minus sign.
        return Signed(negative && !AllZero(scaled), WithPoint(scaled, decimals, letter == 'N'));
    }
    case 'P': {
        const int decimals = s.Precision < 0 ? 2 : s.Precision;
        // Two more decimals do the hundredfold scaling in text, without the rounding error of
        // multiplying the double: 0.125 under P1 gives "125" at three decimals, then "12.5%".
        const std::string scaled = FixedDigits(magnitude, decimals + 2);
        return Signed(negative && !AllZero(scaled), WithPoint(scaled, decimals, true) + "%");
    }
    default: {
        const int precision = s.Precision > 0 ? s.Precision : significantDefault;
        // SignificantDigits needs a value above zero; returning here also drops the sign of -0.0.
        if (magnitude == 0) return "0";
        auto [digits, exponent] = SignificantDigits(magnitude, precision);
        return Signed(negative, General(digits, exponent, precision, s.Letter == 'g' ? 'e' : 'E'));
    }
    }
}

std::string NumberFormatter::Format(const FormatArg& arg, std::string_view specifier) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, FormatArg::Null>) {
                return {};
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, FormatArg::SignedInt>) {
                const bool negative = v.Value < 0;
                // Negating as unsigned also works for the lowest 64-bit value, whose signed
                // negation would overflow; -5 yields 5.
                const auto magnitude = negative ? std::uint64_t(0) - static_cast<std::uint64_t>(v.Value)
                                                : static_cast<std::uint64_t>(v.Value);
                return FormatInteger(negative, magnitude, specifier);
            } else if constexpr (std::is_same_v<V, FormatArg::UnsignedInt>) {
                return FormatInteger(false, v.Value, specifier);
            } else if constexpr (std::is_same_v<V, float>) {
                // Widening keeps the exact value, and 7 digits hide the tail it exposes: 0.1f
                // prints as 0.1, not 0.100000001490116.
                return FormatFloating(static_cast<double>(v), 7, specifier);
            } else if constexpr (std::is_same_v<V, double>) {
                return FormatFloating(v, 15, specifier);
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, Guid>) {
                return v.ToString();
            } else {
                const char letter = specifier.empty() ? 0 : Upper(specifier[0]);
                if (specifier.size() > 1 || (letter != 0 && letter != 'G' && letter != 'D' && letter != 'F'))
                    ThrowBadSpecifier(specifier, "an enum");
                // D asks for the number, and a value with no name falls back to it under any
                // accepted letter.
                if (letter == 'D' || v.Name.empty())
                    return FormatInteger(v.Value < 0,
                                         v.Value < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(v.Value)
                                                     : static_cast<std::uint64_t>(v.Value),
                                         {});
                return v.Name;
            }
        },
        arg.Value());
}

} // namespace Brackwell::Platform
