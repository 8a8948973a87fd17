// How stations reach the receiver record nested in their config.
#pragma once

#include "shell/settings/ProductReceiverConfig.hpp"

namespace Brackwell::Dockmere::Configs {

class IHaveProductReceiverConfig {
public:
    virtual ~IHaveProductReceiverConfig() = default;
    virtual const Configs::ProductReceiverConfig& ProductReceiver() const = 0;
};

} // namespace Brackwell::Dockmere::Configs
