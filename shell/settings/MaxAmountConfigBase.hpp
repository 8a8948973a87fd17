// The capacity record that receivers and senders both carry: how many
// products the station holds at most.
#pragma once

namespace Brackwell::Dockmere::Configs {

class MaxAmountConfigBase {
public:
    int MaxAmount() const { return _maxAmount; }

    // Not negative.
    template <class V>
    void Fields(V& v);

private:
    int _maxAmount = 0;
};

} // namespace Brackwell::Dockmere::Configs
