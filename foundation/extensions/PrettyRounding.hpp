// Rounds a number down to a "round-looking" value with two or three leading
// significant digits (1234 -> 1200, 12345 -> 12300).
#pragma once

namespace Brackwell::Utils {

class PrettyRounding {
public:
    // Below 10 unchanged; below 1000 down to tens; otherwise, with D digits,
    // down to a multiple of 10^(D - 2) when D mod 3 is 1 and of 10^(D - 3) else.
    static int Round(int source);
};

} // namespace Brackwell::Utils
