// The machine's own UTC clock.
#pragma once

#include "foundation/app/IWallClock.hpp"

namespace Brackwell::Utils::App {

class SystemWallClock : public IWallClock {
public:
    UtcDateTime UtcNow() const override { return std::chrono::system_clock::now(); }
};

} // namespace Brackwell::Utils::App
