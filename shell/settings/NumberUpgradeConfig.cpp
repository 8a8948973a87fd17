/*
 * Binds one upgrade level's value and price, and converts the float value to an int without ever
 * casting a number the int cannot hold.
 */
#include "shell/settings/NumberUpgradeConfig.hpp"

#include <cmath>
#include <limits>

#include "platform/scene_io/FieldReader.hpp"

namespace Brackwell::Dockmere::Configs {

int NumberUpgradeConfig::ValueAsInteger() const {
    // NaN has to be caught first: it fails both range tests below and would reach the cast, where
    // the result is undefined.
    if (std::isnan(_value)) return 0;
    const double truncated = std::trunc(static_cast<double>(_value));
    // The limits are compared as doubles because a float cannot hold the largest int exactly. So
    // 2.9 gives 2, -2.9 gives -2, and 3e9 gives the largest int.
    if (truncated >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (truncated <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(truncated);
}

template <class V>
void NumberUpgradeConfig::Fields(V& v) {
    v.Field("Value", _value).Field("UpgradePrice", _upgradePrice, Platform::FieldRule::AtLeast(0));
}

DOCKMERE_FIELDS(NumberUpgradeConfig);

} // namespace Brackwell::Dockmere::Configs
