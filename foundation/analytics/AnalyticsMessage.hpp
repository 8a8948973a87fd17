// The parameter dictionary of an analytics event as the game builds it:
// text keys in insertion order; int, long, bool, text or a nested dictionary.
#pragma once

#include "platform/services/AnalyticsDictionary.hpp"

namespace Brackwell::Utils::Analytics {

using AnalyticsMessage = Platform::AnalyticsDictionary;
using AnalyticsValue = Platform::AnalyticsValue;

} // namespace Brackwell::Utils::Analytics
