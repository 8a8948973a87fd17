// A plain receiver's config.
#pragma once

#include "shell/settings/ConfigBase.hpp"
#include "shell/settings/IHaveProductReceiverConfig.hpp"

namespace Brackwell::Dockmere::Configs {

// Carries a single receiver record and offers it through the interface, so a station can read the
// capacity without knowing this type.
class ProductReceiverConfigOnly : public ConfigBase, public IHaveProductReceiverConfig {
public:
    ProductReceiverConfigOnly() = default;

    const ProductReceiverConfig& ProductReceiver() const override { return _receiverConfig; }

    // A member template cannot be virtual, so this one hides the base's Fields and its definition
    // calls ConfigBase::Fields by name.
    template <class V>
    void Fields(V& v);

private:
    ProductReceiverConfig _receiverConfig;
};

} // namespace Brackwell::Dockmere::Configs
