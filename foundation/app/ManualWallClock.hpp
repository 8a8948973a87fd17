// A wall clock that only moves when told to, backwards too, so tests can pin
// install moments and pause gaps exactly.
#pragma once

#include "foundation/app/IWallClock.hpp"

namespace Brackwell::Utils::App {

class ManualWallClock : public IWallClock {
public:
    explicit ManualWallClock(UtcDateTime now = FromUnixSeconds(1'700'000'000)) : _now(now) {}

    UtcDateTime UtcNow() const override { return _now; }
    void Set(UtcDateTime now) { _now = now; }
    template <class Rep, class Period>
    void Advance(std::chrono::duration<Rep, Period> by) {
        _now += std::chrono::duration_cast<UtcDateTime::duration>(by);
    }

private:
    UtcDateTime _now;
};

} // namespace Brackwell::Utils::App
