// One level of an upgrade table: entry L holds level L's value, entry L+1's
// price buys level L+1, and the last entry is the top level.
#pragma once

namespace Brackwell::Dockmere::Configs {

class NumberUpgradeConfig {
public:
    NumberUpgradeConfig() = default;
    NumberUpgradeConfig(float value, int upgradePrice) : _value(value), _upgradePrice(upgradePrice) {}

    float ValueAsFloat() const { return _value; }
    // Truncated toward zero. Files only hold finite values; a value made in
    // code that no int holds saturates at the int range, and NaN gives 0.
    int ValueAsInteger() const;
    int UpgradePrice() const { return _upgradePrice; }

    // "Value" finite, "UpgradePrice" not negative.
    template <class V>
    void Fields(V& v);

private:
    float _value = 0;
    int _upgradePrice = 0;
};

} // namespace Brackwell::Dockmere::Configs
