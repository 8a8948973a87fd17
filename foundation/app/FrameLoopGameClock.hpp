// The game clock of the running frame loop (0 when no loop is running yet).
#pragma once

#include "foundation/app/IGameClock.hpp"

namespace Brackwell::Utils::App {

class FrameLoopGameClock : public IGameClock {
public:
    double GameTime() const override;
};

} // namespace Brackwell::Utils::App
