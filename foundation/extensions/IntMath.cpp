/*
 * Works out digit counts by repeated division and powers by repeated squaring, so no rounding
 * error can enter.
 */
#include "foundation/extensions/IntMath.hpp"

#include <cstdint>
#include <string>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Utils {

int IntMath::GetDigitsCount(int value) {
    int count = 1;
    while (value > 9) {
        value /= 10;
        ++count;
    }
    return count;
}

int IntMath::Pow(int x, int pow) {
    if (pow < 0) throw Platform::ArgumentOutOfRange("pow", std::to_string(pow), "Power must not be negative.");
    // Unsigned arithmetic wraps where signed would be undefined.
    std::uint32_t base = static_cast<std::uint32_t>(x);
    std::uint32_t result = 1;
    // Each pass uses up one bit of pow. For 3 to the 5 (binary 101), result becomes 3, stays 3
    // while base grows to 81, then ends at 243.
    while (pow > 0) {
        if (pow & 1) result *= base;
        base *= base;
        pow >>= 1;
    }
    return static_cast<int>(result);
}

} // namespace Brackwell::Utils
