// A generator's pace and pile: how many it makes each interval, up to a most.
#pragma once

#include "shell/settings/ConfigBase.hpp"

namespace Brackwell::Dockmere::Configs {

class ProductGeneratorConfig : public ConfigBase {
public:
    ProductGeneratorConfig() = default;
    float Interval() const { return _interval; }
    int Amount() const { return _amount; }
    int MaxAmount() const { return _maxAmount; }

    template <class V>
    void Fields(V& v);

private:
    float _interval = 0;
    int _amount = 0;
    int _maxAmount = 0;
};

} // namespace Brackwell::Dockmere::Configs
