/*
 * Forwards every reading to the platform clock it points to and keeps no time itself.
 */
#include "foundation/app/FrameLoopGameClock.hpp"

namespace Brackwell::Utils::App {

double FrameLoopGameClock::GameTime() const { return _time->GameTime(); }

} // namespace Brackwell::Utils::App
