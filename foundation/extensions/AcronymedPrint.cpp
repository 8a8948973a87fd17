#include "foundation/extensions/AcronymedPrint.hpp"

#include <algorithm>

namespace Brackwell::Utils {

std::string AcronymedPrint::ToString(int value) {
    if (value >= 0) return MagnitudeText(static_cast<std::uint64_t>(value));
    // Computed in 64 bits so the lowest int has a magnitude too.
    std::string text = MagnitudeText(static_cast<std::uint64_t>(-static_cast<std::int64_t>(value)));
    text.insert(text.begin(), '-');
    return text;
}

std::string AcronymedPrint::MagnitudeText(std::uint64_t magnitude) {
    const std::string digits = std::to_string(magnitude);
    const int count = static_cast<int>(digits.size());
    const int section = std::min((count - 1) / SectionSize, static_cast<int>(SectionPostfixes.size()) - 1);
    const auto postfix = SectionPostfixes[static_cast<std::size_t>(section)];
    if (section == 0) return digits + std::string(postfix);
    // The section value keeps SectionSize significant digits, truncated rather
    // than rounded so 9999 reads "9.99k", never "10k". With the top section
    // capped at "b" an int never reaches four integer digits there.
    const int integerDigits = count - SectionSize * section;
    const int decimals = std::max(0, SectionSize - integerDigits);
    std::string kept = digits.substr(0, static_cast<std::size_t>(integerDigits + decimals));
    std::string integer = kept.substr(0, static_cast<std::size_t>(integerDigits));
    std::string fraction = kept.substr(static_cast<std::size_t>(integerDigits));
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string text = integer;
    if (!fraction.empty()) {
        text += '.';
        text += fraction;
    }
    text += postfix;
    return text;
}

} // namespace Brackwell::Utils
