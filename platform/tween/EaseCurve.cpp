#include "platform/tween/EaseCurve.hpp"

#include <algorithm>

namespace Brackwell::Platform {

EaseCurve::EaseCurve(std::vector<CurveKey> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const CurveKey& a, const CurveKey& b) { return a.Time < b.Time; });
}

EaseCurve EaseCurve::Linear() { return EaseCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

float EaseCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().Time) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;
    // The first key after time; the segment is [k0, k1).
    auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const CurveKey& k) { return t < k.Time; });
    const CurveKey& k1 = *it;
    const CurveKey& k0 = *(it - 1);
    const float span = k1.Time - k0.Time;
    // Keys share a time only at a jump, and upper_bound never lands inside one;
    // the guard keeps a degenerate span from dividing by zero all the same.
    if (span <= 0.0f) return k1.Value;
    const float u = (time - k0.Time) / span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2 * u3 - 3 * u2 + 1;
    const float h10 = u3 - 2 * u2 + u;
    const float h01 = -2 * u3 + 3 * u2;
    const float h11 = u3 - u2;
    return h00 * k0.Value + h10 * span * k0.OutTangent + h01 * k1.Value + h11 * span * k1.InTangent;
}

} // namespace Brackwell::Platform
