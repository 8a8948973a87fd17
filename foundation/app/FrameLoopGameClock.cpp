#include "foundation/app/FrameLoopGameClock.hpp"

#include "platform/core/FrameLoop.hpp"

namespace Brackwell::Utils::App {

double FrameLoopGameClock::GameTime() const {
    const Platform::FrameLoop* loop = Platform::FrameLoop::Current();
    return loop ? loop->GetTime().GameTime() : 0.0;
}

} // namespace Brackwell::Utils::App
