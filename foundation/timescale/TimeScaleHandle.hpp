// One user's share of the global time scale: a factor (1 at first) that the
// time-scale service multiplies with every other live handle's. Disposing it
// (explicitly or by destruction) withdraws the factor; only the first
// disposal counts.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Disposable.hpp"

namespace Brackwell::Zorvik::TimeScale {

class TimeScaleHandle {
public:
    using DisposeAction = std::function<void(TimeScaleHandle&)>;
    using ChangedHandler = std::function<void(TimeScaleHandle&, float)>;

    explicit TimeScaleHandle(DisposeAction disposeAction);
    ~TimeScaleHandle();
    TimeScaleHandle(const TimeScaleHandle&) = delete;
    TimeScaleHandle& operator=(const TimeScaleHandle&) = delete;

    float TimeScaleValue() const { return _timeScaleValue; }
    // A negative factor is taken as 0 (a frozen clock, not a reversed one);
    // NaN and infinities are refused with ArgumentOutOfRange. A value
    // approximately equal to the current one changes nothing and tells nobody.
    void SetTimeScaleValue(float value);

    // Called after each change of the factor, in subscription order.
    Platform::Disposable TimeScaleValueChanged(ChangedHandler handler);

    void Dispose();
    bool IsDisposed() const { return _isDisposed; }

private:
    struct Subscriber {
        std::uint64_t Id;
        ChangedHandler Handler;
    };
    using Subscribers = std::vector<Subscriber>;

    float _timeScaleValue = 1;
    DisposeAction _disposeAction;
    bool _isDisposed = false;
    std::uint64_t _nextSubscriberId = 1;
    std::shared_ptr<Subscribers> _subscribers = std::make_shared<Subscribers>();
};

} // namespace Brackwell::Zorvik::TimeScale
