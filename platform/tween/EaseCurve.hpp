// An authored ease: keyframes (time, value, in and out slopes) joined by cubic
// Hermite segments, evaluated over the curve's own time axis.
#pragma once

#include <vector>

namespace Brackwell::Platform {

struct CurveKey {
    float Time = 0;
    float Value = 0;
    float InTangent = 0;
    float OutTangent = 0;
};

class EaseCurve {
public:
    EaseCurve() = default;
    // Keys are sorted by time; equal times keep their given order.
    explicit EaseCurve(std::vector<CurveKey> keys);
    // The straight line from (0, 0) to (1, 1).
    static EaseCurve Linear();

    const std::vector<CurveKey>& Keys() const { return _keys; }
    bool Empty() const { return _keys.empty(); }
    float StartTime() const { return _keys.empty() ? 0.0f : _keys.front().Time; }
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().Time; }

    // Before the first key the first value, after the last the last value; an
    // empty curve is 0. Two keys at one time jump to the later key.
    float Evaluate(float time) const;

private:
    std::vector<CurveKey> _keys;
};

} // namespace Brackwell::Platform
