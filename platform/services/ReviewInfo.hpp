// What the store hands back for a granted review request: the ticket that
// launching the review flow needs. Only the manager that issued it accepts it.
#pragma once

#include <cstdint>

namespace Brackwell::Platform {

struct ReviewInfo {
    std::uint64_t Id = 0;
};

} // namespace Brackwell::Platform
