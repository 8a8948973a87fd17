// Integer helpers for digit counts and powers without going through floating point.
#pragma once

namespace Brackwell::Utils {

class IntMath {
public:
    // Decimal digits of the value; 1 for every value up to 9 (so for 0 and negatives).
    static int GetDigitsCount(int value);
    // x to the power pow by repeated squaring; a result beyond the int range
    // wraps. Throws ArgumentOutOfRange for a negative pow.
    static int Pow(int x, int pow);
};

} // namespace Brackwell::Utils
