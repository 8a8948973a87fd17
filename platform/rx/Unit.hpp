// Unit: the value of streams that only say "something happened".
#pragma once

namespace Brackwell::Platform {

struct Unit {
    constexpr bool operator==(const Unit&) const { return true; }
};

} // namespace Brackwell::Platform
