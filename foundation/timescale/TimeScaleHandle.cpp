#include "foundation/timescale/TimeScaleHandle.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/Exceptions.hpp"

namespace Brackwell::Zorvik::TimeScale {

namespace {

// Equal within a millionth of the larger magnitude, with a tiny floor so
// values next to zero still compare equal.
bool Approximately(float a, float b) {
    float scale = std::max(std::abs(a), std::abs(b));
    return std::abs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

} // namespace

TimeScaleHandle::TimeScaleHandle(DisposeAction disposeAction) : _disposeAction(std::move(disposeAction)) {}

TimeScaleHandle::~TimeScaleHandle() { Dispose(); }

void TimeScaleHandle::SetTimeScaleValue(float value) {
    if (!std::isfinite(value)) {
        throw Platform::ArgumentOutOfRange("value", std::to_string(value), "A time-scale factor must be finite");
    }
    value = std::max(value, 0.0f);
    if (Approximately(_timeScaleValue, value)) return;
    _timeScaleValue = value;
    // A handler may subscribe or unsubscribe others; this change goes to those
    // subscribed when it happened.
    auto snapshot = *_subscribers;
    for (auto& s : snapshot) s.Handler(*this, value);
}

Platform::Disposable TimeScaleHandle::TimeScaleValueChanged(ChangedHandler handler) {
    std::uint64_t id = _nextSubscriberId++;
    _subscribers->push_back({id, std::move(handler)});
    return Platform::Disposable::Create([weak = std::weak_ptr<Subscribers>(_subscribers), id] {
        if (auto subs = weak.lock()) {
            std::erase_if(*subs, [id](const Subscriber& s) { return s.Id == id; });
        }
    });
}

void TimeScaleHandle::Dispose() {
    if (_isDisposed) return;
    _isDisposed = true;
    if (auto action = std::exchange(_disposeAction, nullptr)) action(*this);
}

} // namespace Brackwell::Zorvik::TimeScale
