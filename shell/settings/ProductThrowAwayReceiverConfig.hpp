// How long a throw-away point waits before it throws an item away.
#pragma once

#include "shell/settings/ConfigBase.hpp"

namespace Brackwell::Dockmere::Configs {

class ProductThrowAwayReceiverConfig : public ConfigBase {
public:
    ProductThrowAwayReceiverConfig() = default;
    float DelayBeforeThrowAway() const { return _delayBeforeThrowAway; }

    template <class V>
    void Fields(V& v);

private:
    float _delayBeforeThrowAway = 0;
};

} // namespace Brackwell::Dockmere::Configs
