// A game clock that tests move by hand.
#pragma once

#include "foundation/app/IGameClock.hpp"

namespace Brackwell::Utils::App {

class ManualGameClock : public IGameClock {
public:
    explicit ManualGameClock(double now = 0) : _now(now) {}

    double GameTime() const override { return _now; }
    void Set(double now) { _now = now; }
    void Advance(double seconds) { _now += seconds; }

private:
    double _now;
};

} // namespace Brackwell::Utils::App
