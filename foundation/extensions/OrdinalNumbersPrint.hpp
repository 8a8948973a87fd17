// English ordinal text for positions and ranks: 1st, 2nd, 3rd, 11th, 22nd.
#pragma once

#include <string>

namespace Brackwell::Utils {

class OrdinalNumbersPrint {
public:
    // Values up to 0 print as plain numbers.
    static std::string ToOrdinal(int num);
};

} // namespace Brackwell::Utils
