// A receiver's capacity; its own type so a station's receiver and its other side
// cannot be mixed up.
#pragma once

#include "shell/settings/MaxAmountConfigBase.hpp"

namespace Brackwell::Dockmere::Configs {

class ProductReceiverConfig : public MaxAmountConfigBase {};

} // namespace Brackwell::Dockmere::Configs
