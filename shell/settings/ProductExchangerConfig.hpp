// A service counter's config: the receiver that takes its stock.
#pragma once

#include "shell/settings/ConfigBase.hpp"
#include "shell/settings/IHaveProductReceiverConfig.hpp"

namespace Brackwell::Dockmere::Configs {

class ProductExchangerConfig : public ConfigBase, public IHaveProductReceiverConfig {
public:
    ProductExchangerConfig() = default;

    const ProductReceiverConfig& ProductReceiver() const override { return _receiverConfig; }

    template <class V>
    void Fields(V& v);

private:
    ProductReceiverConfig _receiverConfig;
};

} // namespace Brackwell::Dockmere::Configs
