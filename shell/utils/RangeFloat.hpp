// A float range with a uniform random pick.
#pragma once

#include "shell/utils/Range.hpp"

namespace Brackwell::Utils {

class RangeFloat : public Range<float> {
public:
    using Range<float>::Range;

    // Uniform between Min and Max, both included, from the engine's shared
    // random source. Bounds set the wrong way round still give a value between them.
    float GetRandom() const;
};

} // namespace Brackwell::Utils
