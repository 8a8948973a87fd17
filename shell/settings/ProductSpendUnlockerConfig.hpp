// The money an unlock zone asks.
#pragma once

#include "shell/settings/ConfigBase.hpp"

namespace Brackwell::Dockmere::Configs {

class ProductSpendUnlockerConfig : public ConfigBase {
public:
    ProductSpendUnlockerConfig() = default;
    int Amount() const { return _amount; }

    template <class V>
    void Fields(V& v);

private:
    int _amount = 0;
};

} // namespace Brackwell::Dockmere::Configs
