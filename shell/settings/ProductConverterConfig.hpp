// A converter: its input receiver and output sender, and how many items in
// become how many out each interval.
#pragma once

#include "shell/settings/ConfigBase.hpp"
#include "shell/settings/IHaveProductReceiverConfig.hpp"
#include "shell/settings/IHaveProductSenderConfig.hpp"

namespace Brackwell::Dockmere::Configs {

class ProductConverterConfig : public ConfigBase, public IHaveProductReceiverConfig, public IHaveProductSenderConfig {
public:
    ProductConverterConfig() = default;

    const ProductReceiverConfig& ProductReceiver() const override { return _productReceiver; }
    const ProductSenderConfig& ProductSender() const override { return _productSender; }
    float Interval() const { return _interval; }
    int FromAmount() const { return _fromAmount; }
    int ToAmount() const { return _toAmount; }

    template <class V>
    void Fields(V& v);

private:
    ProductReceiverConfig _productReceiver;
    ProductSenderConfig _productSender;
    float _interval = 0;
    int _fromAmount = 0;
    int _toAmount = 0;
};

} // namespace Brackwell::Dockmere::Configs
