// What was noted when the app went to the background: the game clock and the
// wall-clock moment (UTC) of the pause.
#pragma once

#include "foundation/app/IWallClock.hpp"

namespace Brackwell::Utils::App {

struct AppSessionPauseContext {
    double GameTime = 0;
    UtcDateTime DateTimeOffsetUtc{};
};

} // namespace Brackwell::Utils::App
