// Hands out time-scale handles; the global time scale is the product of the
// factors of all live handles.
#pragma once

#include <memory>

#include "foundation/timescale/TimeScaleHandle.hpp"

namespace Brackwell::Zorvik::TimeScale {

class ITimeScaleService {
public:
    virtual ~ITimeScaleService() = default;
    virtual std::shared_ptr<TimeScaleHandle> CreateTimeScaleHandle() = 0;
};

} // namespace Brackwell::Zorvik::TimeScale
