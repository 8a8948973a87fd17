// The analytics SDK the game hands its events to: an event name with its
// parameters, and a flush of whatever is buffered. The caller reuses the
// parameters (and the dictionaries nested in them) once Report returns, so an
// implementation reads or copies them during the call.
#pragma once

#include <string_view>

#include "platform/services/AnalyticsDictionary.hpp"

namespace Brackwell::Platform {

class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    virtual void Report(std::string_view name, const AnalyticsDictionary& params) = 0;
    virtual void Flush() = 0;
};

} // namespace Brackwell::Platform
