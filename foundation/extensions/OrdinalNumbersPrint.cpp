/*
 * Picks the English suffix from the last two digits, then from the last one.
 */
#include "foundation/extensions/OrdinalNumbersPrint.hpp"

namespace Brackwell::Utils {

std::string OrdinalNumbersPrint::ToOrdinal(int num) {
    std::string text = std::to_string(num);
    if (num <= 0) return text;
    // The teens must be tested first: 112 gives 12 here and becomes "112th", while 122 gives 22
    // and goes on to "122nd".
    const int lastTwo = num % 100;
    if (lastTwo >= 11 && lastTwo <= 13) return text + "th";
    switch (num % 10) {
    case 1: return text + "st";
    case 2: return text + "nd";
    case 3: return text + "rd";
    default: return text + "th";
    }
}

} // namespace Brackwell::Utils
