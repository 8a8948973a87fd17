// The game clock of the engine's frame loop (0 until its first frame).
#pragma once

#include "foundation/app/IGameClock.hpp"
#include "platform/core/Time.hpp"

namespace Brackwell::Utils::App {

class FrameLoopGameClock : public IGameClock {
public:
    // The engine's clock, which must outlive this one.
    explicit FrameLoopGameClock(const Platform::Time& time) : _time(&time) {}

    double GameTime() const override;

private:
    const Platform::Time* _time;
};

} // namespace Brackwell::Utils::App
