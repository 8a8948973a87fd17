/*
 * Cuts low digits by integer division, with a step that depends on the digit count.
 */
#include "foundation/extensions/PrettyRounding.hpp"

#include "foundation/extensions/IntMath.hpp"

namespace Brackwell::Utils {

int PrettyRounding::Round(int source) {
    if (source < 10) return source;
    if (source < 1000) return source / 10 * 10;
    const int digits = IntMath::GetDigitsCount(source);
    // 123456 has six digits, so the step is 1000 and the result 123000; 1234567 has seven, so
    // 100000 and 1200000.
    const int step = IntMath::Pow(10, digits % 3 == 1 ? digits - 2 : digits - 3);
    return source / step * step;
}

} // namespace Brackwell::Utils
