// The unlock pointers' indicator is the quest pointer (level/quests/IndicatorView.hpp);
// this name stays for the station pointer views written against it.
#pragma once

#include "level/quests/IndicatorView.hpp"

namespace Brackwell::Dockmere::Level {

using UnlockPointerIndicator = ::Brackwell::Quests::IndicatorView;

} // namespace Brackwell::Dockmere::Level
