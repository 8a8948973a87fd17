// How stations reach the sender record nested in their config.
#pragma once

#include "shell/settings/ProductSenderConfig.hpp"

namespace Brackwell::Dockmere::Configs {

class IHaveProductSenderConfig {
public:
    virtual ~IHaveProductSenderConfig() = default;
    virtual const Configs::ProductSenderConfig& ProductSender() const = 0;
};

} // namespace Brackwell::Dockmere::Configs
