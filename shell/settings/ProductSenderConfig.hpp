// A sender's capacity; its own type so a station's sender and its other side
// cannot be mixed up.
#pragma once

#include "shell/settings/MaxAmountConfigBase.hpp"

namespace Brackwell::Dockmere::Configs {

class ProductSenderConfig : public MaxAmountConfigBase {};

} // namespace Brackwell::Dockmere::Configs
