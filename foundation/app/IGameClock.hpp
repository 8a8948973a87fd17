// The game clock: scaled game time in seconds since the app started; it stands
// still at time scale 0. Session lengths and play time are measured on it.
#pragma once

namespace Brackwell::Utils::App {

class IGameClock {
public:
    virtual ~IGameClock() = default;
    virtual double GameTime() const = 0;
};

} // namespace Brackwell::Utils::App
