// Short number display for counters and labels: three significant digits,
// truncated, with a "k", "m" or "b" section suffix (1234 -> "1.23k").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Brackwell::Utils {

class AcronymedPrint {
public:
    // Digits per section, also the significant digits shown.
    static constexpr int SectionSize = 3;
    static constexpr std::array<std::string_view, 4> SectionPostfixes{"", "k", "m", "b"};

    // Negative values show "-" and the text of their magnitude.
    static std::string ToString(int value);

private:
    static std::string MagnitudeText(std::uint64_t magnitude);
};

} // namespace Brackwell::Utils
