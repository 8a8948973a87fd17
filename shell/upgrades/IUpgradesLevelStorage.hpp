// The levels of one family of upgrades, keyed by its kind enumeration. A kind
// never bought is at level 0; the storage saves what it raises.
#pragma once

#include "platform/rx/ReadOnlyReactiveProperty.hpp"

namespace Brackwell::Dockmere::Upgrades {

template <class TKind>
class IUpgradesLevelStorage {
public:
    virtual ~IUpgradesLevelStorage() = default;

    virtual Platform::ReadOnlyReactiveProperty<int> GetLevelProp(TKind upgradeKind) = 0;
    // Raises the kind by exactly one level, saves it, tells the level's
    // observers and returns the new level. It knows no maximum: callers decide
    // whether a further level exists.
    virtual int Upgrade(TKind upgradeKind) = 0;
};

} // namespace Brackwell::Dockmere::Upgrades
